#pragma once

// Texts across the border to the page: code page 1252 bytes on this side,
// JavaScript strings on the other.

#include <string>

namespace platform::web {

// The text of the page's element `element` (widgets.js, BQ.text).
std::string ElementText(int element);

// Bytes the page left in the program's memory (BQ.encode), copied and freed;
// empty for none.
std::string Taken(char* bytes, int length);

}  // namespace platform::web
