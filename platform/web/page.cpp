#include "page.h"

#include "code_page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

EM_JS(char16_t*, bq_element_text, (int element, int* length), { return BQ.encode(BQ.text(element), length); });
// A field holds only what it kept, composed already.
EM_JS(char16_t*, bq_field_text, (int element, int* length), { return BQ.encode(BQ.get(element).value, length, true); });

namespace code_page = platform::code_page;

// A field's value drops line breaks: it shows them as their symbols, which
// code page 1252 has no use for.
constexpr char16_t kLineFeedSymbol = 0x240A;
constexpr char16_t kCarriageReturnSymbol = 0x240D;

char16_t AsText(unsigned char code) { return code_page::ToUtf16(code); }

char16_t InField(unsigned char code)
{
    return code == '\n' ? kLineFeedSymbol : code == '\r' ? kCarriageReturnSymbol : AsText(code);
}

// A unit of a field's text, a symbol read back as its code.
char16_t FromField(char16_t unit)
{
    return unit == kLineFeedSymbol ? u'\n' : unit == kCarriageReturnSymbol ? u'\r' : unit;
}

bool ShowsAsIs(std::string_view bytes, platform::web::Shown shown)
{
    return code_page::IsAscii(bytes) &&
        (shown == platform::web::Shown::AsText || std::none_of(bytes.begin(), bytes.end(), [](char c) {
            return InField(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c);
        }));
}

}  // namespace

// What the page calls as text arrives in a field and leaves it (widgets.js).
extern "C" {

// The arriving units, in place, as the field keeps them (code_page::FieldText)
// and shows them; their new count, never more than before.
EMSCRIPTEN_KEEPALIVE int bq_field_arriving(char16_t* units, int length)
{
    const std::string kept = code_page::FieldText({units, static_cast<std::size_t>(length)});
    std::transform(kept.begin(), kept.end(), units, [](char c) { return InField(static_cast<unsigned char>(c)); });
    return static_cast<int>(kept.size());
}

// A field's shown units, in place, with the codes the symbols stand for: what
// its copy carries; their count.
EMSCRIPTEN_KEEPALIVE int bq_field_codes(char16_t* units, int length)
{
    std::transform(units, units + length, units, FromField);
    return length;
}

}  // extern "C"

namespace platform::web {

PageText::PageText(std::string_view bytes, Shown shown)
    : bytes_(bytes),
      ascii_(ShowsAsIs(bytes, shown)),
      utf8_(ascii_ ? std::string() : code_page::ToUtf8(bytes, shown == Shown::InField ? InField : AsText))
{
}

std::string ElementText(int element)
{
    int length = 0;
    char16_t* units = bq_element_text(element, &length);
    return TakeText(units, length);
}

std::string FieldText(int element)
{
    int length = 0;
    char16_t* units = bq_field_text(element, &length);
    std::transform(units, units + length, units, FromField);
    return TakeText(units, length);
}

std::string TakeText(char16_t* units, int length)
{
    const std::unique_ptr<char16_t, decltype(&std::free)> owned(units, &std::free);
    return units ? code_page::FromUtf16({units, static_cast<std::size_t>(length)}) : std::string();
}

}  // namespace platform::web
