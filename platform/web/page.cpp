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
    const std::unique_ptr<char, decltype(&std::free)> bytes(bq_element_text(element, &length), &std::free);
    return {bytes.get(), static_cast<std::size_t>(length)};
}

}  // namespace platform::web
