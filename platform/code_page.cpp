#include "code_page.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

// A megabyte text goes through here, mostly ASCII: it is read a word at a
// time while it is.
template <class Unit> std::uint64_t Word(const Unit* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}
static_assert(std::endian::native == std::endian::little, "a word's first unit is its low bits");
constexpr std::uint64_t kNonAsciiBytes = 0x8080808080808080u;
constexpr std::uint64_t kNonAsciiUnits = 0xFF80FF80FF80FF80u;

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

std::string ToUtf8(std::string_view bytes, char16_t (*unitOf)(unsigned char))
{
    std::string text(3 * bytes.size(), '\0');  // every unit is 1 to 3 bytes
    char* out = text.data();
    for (const char c : bytes) {
        const char16_t unit = unitOf(static_cast<unsigned char>(c));
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (unit < 0x800) {
            *out++ = static_cast<char>(0xC0 | unit >> 6);
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | unit >> 12);
            *out++ = static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

bool IsAscii(std::string_view bytes)
{
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8)
        if (Word(bytes.data() + i) & kNonAsciiBytes)
            return false;
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string FromUtf16(std::u16string_view text)
{
    // Written in place, not appended.
    std::string bytes(text.size(), '\0');
    char* out = bytes.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Four ASCII units at once (little-endian, as WebAssembly and x86).
        for (std::uint64_t four; i + 4 <= text.size() && !((four = Word(text.data() + i)) & kNonAsciiUnits); i += 4)
            for (int shift = 0; shift < 64; shift += 16)
                *out++ = static_cast<char>(four >> shift);
        if (i == text.size())
            break;
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;  // one character outside the code page, one '?'
        *out++ = IsSurrogate(unit) ? '?' : FromUnit(unit);
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

std::string FieldText(std::u16string_view arriving) { return FromUtf16(arriving.substr(0, arriving.find(u'\0'))); }

bool MayBeDecomposed(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit >= 0x0300; });
}

}  // namespace platform::code_page
