#pragma once

// Texts across the border to the page: code page 1252 bytes on this side,
// UTF-16 units between, JavaScript strings on the other (page.js).

#include <string>
#include <string_view>

namespace platform::web {

// A text as the page takes it (BQ.decode): a unit for each byte.
std::u16string ToPage(std::string_view bytes);
// The count of units, as the calls to the page take it.
int Length(const std::u16string& units);

// The text of the page's element `element` (widgets.js, BQ.text).
std::string ElementText(int element);

// Units the page left in the program's memory (BQ.encode), in code page
// 1252, and freed; empty for none.
std::string Taken(char16_t* units, int length);

}  // namespace platform::web
