#include "page.h"

#include "code_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

EM_JS(char16_t*, bq_element_text, (int element, int* length), { return BQ.encode(BQ.text(element), length); });

}  // namespace

// The units as code page 1252 keeps them, in place (BQ.inCodePage); their
// new count, never more than before.
extern "C" EMSCRIPTEN_KEEPALIVE int bq_in_code_page(char16_t* units, int length)
{
    const std::string bytes = platform::code_page::FromUtf16({units, static_cast<std::size_t>(length)});
    platform::code_page::ToUtf16(bytes, units);
    return static_cast<int>(bytes.size());
}

namespace platform::web {

PageText::PageText(std::string_view bytes)
    : bytes_(bytes), ascii_(code_page::IsAscii(bytes)), utf8_(ascii_ ? std::string() : code_page::ToUtf8(bytes))
{
}

std::string ElementText(int element)
{
    int length = 0;
    char16_t* units = bq_element_text(element, &length);
    return Taken(units, length);
}

std::string Taken(char16_t* units, int length)
{
    const std::unique_ptr<char16_t, decltype(&std::free)> owned(units, &std::free);
    return units ? code_page::FromUtf16({units, static_cast<std::size_t>(length)}) : std::string();
}

}  // namespace platform::web
