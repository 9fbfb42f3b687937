#pragma once

// Texts across the border to the page: code page 1252 bytes on this side,
// JavaScript strings on the other.

#include <string>

namespace platform::web {

// The text of the page's element `element` (page.js, BQ.text).
std::string ElementText(int element);

}  // namespace platform::web
