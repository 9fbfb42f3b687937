// Text measures, from the browser's own layout of the font.
#include "fonts.h"

#include "backend.h"
#include "font.h"
#include "page.h"

#include <emscripten.h>

#include <cmath>

namespace {

EM_JS(
    double, bq_text_height, (const char* family, int height), { return BQ.textHeight(UTF8ToString(family), height); });
EM_JS(double, bq_text_width, (const char* family, int height, int stretch, const char* text, int length),
    { return BQ.textWidth(UTF8ToString(family), height, stretch, BQ.decode(text, length)); });

// A CSS string: quoted, its quotes and backslashes escaped.
std::string Quoted(std::string_view name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

namespace platform::web {

std::string CssFamily(const std::string& name)
{
    std::string family = Quoted(name);
    for (const std::string_view substitute : kFontSubstitutes)
        family += ", " + Quoted(substitute);
    return family + ", sans-serif";
}

}  // namespace platform::web

namespace platform::backend {

// Font names are ASCII; the measures are in device pixels, as the font's height.
int TextHeight(const TFont& font)
{
    return static_cast<int>(std::ceil(bq_text_height(web::CssFamily(font.Name).c_str(), font.Height)));
}

// To the nearest whole pixel, as the desktop toolkits give advances: the
// fraction past the last one is the last glyph's blank side.
int TextWidth(const TFont& font, const std::string& text)
{
    const web::PageText utf8(text);
    return static_cast<int>(std::lround(
        bq_text_width(web::CssFamily(font.Name).c_str(), font.Height, font.Stretch, utf8.data(), utf8.size())));
}

}  // namespace platform::backend
