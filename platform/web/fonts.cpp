// Text measures, from the browser's own layout of the font.
#include "backend.h"

#include <emscripten.h>

#include <cmath>

namespace {

EM_JS(double, bq_text_height, (const char* name, int height), { return BQ.textHeight(UTF8ToString(name), height); });
EM_JS(double, bq_text_width, (const char* name, int height, const char* bytes, int length),
    { return BQ.textWidth(UTF8ToString(name), height, BQ.decode(bytes, length)); });

}  // namespace

namespace platform::backend {

// Font names are ASCII; the measures are in device pixels, as the font's height.
int TextHeight(const TFont& font)
{
    return static_cast<int>(std::ceil(bq_text_height(font.Name.c_str(), font.Height)));
}

// To the nearest whole pixel, as the desktop toolkits give advances: the
// fraction past the last one is the last glyph's blank side.
int TextWidth(const TFont& font, const std::string& text)
{
    return static_cast<int>(
        std::lround(bq_text_width(font.Name.c_str(), font.Height, text.data(), static_cast<int>(text.size()))));
}

}  // namespace platform::backend
