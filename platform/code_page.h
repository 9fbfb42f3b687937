#pragma once

// Windows code page 1252, the program's texts, and UTF-16 and UTF-8, the
// toolkits'.
// The five unassigned codes (0x81, 0x8D, 0x8F, 0x90, 0x9D) are taken as the
// C1 controls of the same value, so that all 256 codes survive the round trip.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::code_page {

// The UTF-16 unit of a code; every code is one.
char16_t ToUtf16(unsigned char code);
// One unit for each byte, into out, which has room for them.
void ToUtf16(std::string_view bytes, char16_t* out);
std::u16string ToUtf16(std::string_view bytes);
// The same characters in UTF-8, or those `unit` gives for each code.
std::string ToUtf8(std::string_view bytes, char16_t (*unit)(unsigned char) = ToUtf16);
// Whether every code is ASCII: UTF-8 then has the same bytes.
bool IsAscii(std::string_view bytes);

// A character outside the code page, a surrogate pair included, becomes one
// '?'. Decomposed characters are the caller's to compose first.
std::string FromUtf16(std::u16string_view text);

// What a field keeps of text arriving in it, typed, pasted, composed or
// dropped, as a native field keeps it: nothing from a code 0 on, and one '?'
// for each character outside the code page. Each backend calls it where text
// arrives, so that what a field shows is what the program reads.
std::string FieldText(std::u16string_view arriving);

// Whether the text may hold a decomposed character: a combining mark, which
// start at U+0300. Most texts have none and skip the composition.
bool MayBeDecomposed(std::u16string_view text);

}  // namespace platform::code_page
