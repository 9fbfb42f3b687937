// Fonts and text measures.
#include "fonts.h"

#include "backend.h"

#include <map>
#include <string>
#include <utility>

namespace platform::win32 {

HFONT FontOf(const TFont& font)
{
    // A few fonts for the life of the program; controls share them.
    static std::map<std::pair<std::string, int>, HFONT> fonts;
    auto [entry, added] = fonts.try_emplace({font.Name, font.Height}, nullptr);
    if (added)
        entry->second = ::CreateFontA(-font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
    return entry->second;
}

}  // namespace platform::win32

namespace platform::backend {

namespace {

SIZE TextExtent(const TFont& font, const std::string& text)
{
    // A memory DC of the screen's kind measures as the screen does, without
    // a round to the display for each label.
    static HDC measuring = ::CreateCompatibleDC(nullptr);
    ::SelectObject(measuring, win32::FontOf(font));
    SIZE size {};
    ::GetTextExtentPoint32A(measuring, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

}  // namespace

int TextHeight(const TFont& font) { return TextExtent(font, "0").cy; }

int TextWidth(const TFont& font, const std::string& text) { return TextExtent(font, text).cx; }

}  // namespace platform::backend
