// Fonts and text measures.
#include "fonts.h"

#include "backend.h"

#include "geometry.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace platform::win32 {

namespace {

// A memory DC of the screen's kind measures as the screen does, without a
// round to the display for each label.
HDC MeasuringDc()
{
    static HDC measuring = ::CreateCompatibleDC(nullptr);
    return measuring;
}

// The average character width of the font at its own width.
int AverageWidth(HFONT font)
{
    ::SelectObject(MeasuringDc(), font);
    TEXTMETRICA metrics {};
    ::GetTextMetricsA(MeasuringDc(), &metrics);
    return metrics.tmAveCharWidth;
}

}  // namespace

HFONT FontOf(const TFont& font)
{
    // A few fonts for the life of the program; controls share them.
    static std::map<std::tuple<std::string, int, int>, HFONT> fonts;
    auto [entry, added] = fonts.try_emplace({font.Name, font.Height, font.Stretch}, nullptr);
    if (added) {
        // A narrower one asks for its average character width in step.
        const int width = font.Stretch == 100
            ? 0
            : std::max(1, RoundedMulDiv(AverageWidth(FontOf({font.Name, font.Height})), font.Stretch, 100));
        entry->second = ::CreateFontA(-font.Height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
    }
    return entry->second;
}

}  // namespace platform::win32

namespace platform::backend {

namespace {

SIZE TextExtent(const TFont& font, const std::string& text)
{
    ::SelectObject(win32::MeasuringDc(), win32::FontOf(font));
    SIZE size {};
    ::GetTextExtentPoint32A(win32::MeasuringDc(), text.data(), static_cast<int>(text.size()), &size);
    return size;
}

}  // namespace

int TextHeight(const TFont& font) { return TextExtent(font, "0").cy; }

int TextWidth(const TFont& font, const std::string& text) { return TextExtent(font, text).cx; }

}  // namespace platform::backend
