#include "code_page.h"

#include <algorithm>
#include <array>

namespace platform::code_page {

namespace {

// 0x80 to 0x9F; every other code is the Latin-1 character of the same value.
// clang-format off
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xE000; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

char FromUnit(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    const auto* found = std::find(kHigh.begin(), kHigh.end(), unit);
    return found == kHigh.end() ? '?' : static_cast<char>(0x80 + (found - kHigh.begin()));
}

}  // namespace

char16_t ToUtf16(unsigned char code) { return code >= 0x80 && code < 0xA0 ? kHigh[code - 0x80] : char16_t(code); }

void ToUtf16(std::string_view bytes, char16_t* out)
{
    for (const char c : bytes)
        *out++ = ToUtf16(static_cast<unsigned char>(c));
}

std::u16string ToUtf16(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    ToUtf16(bytes, text.data());
    return text;
}

std::string FromUtf16(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;  // one character outside the code page, one '?'
        bytes += IsSurrogate(unit) ? '?' : FromUnit(unit);
    }
    return bytes;
}

bool MayBeDecomposed(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit >= 0x0300; });
}

}  // namespace platform::code_page
