#include "page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

EM_JS(char*, bq_element_text, (int element, int* length), { return BQ.encode(BQ.text(element), length); });

}  // namespace

namespace platform::web {

std::string ElementText(int element)
{
    int length = 0;
    char* bytes = bq_element_text(element, &length);
    return Taken(bytes, length);
}

std::string Taken(char* bytes, int length)
{
    const std::unique_ptr<char, decltype(&std::free)> owned(bytes, &std::free);
    return bytes ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace platform::web
