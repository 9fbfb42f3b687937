#pragma once

#include <string>

namespace platform::web {

// The CSS font-family for a layer font's name: the name, then its
// substitutes (font.h), then the browser's sans-serif.
std::string CssFamily(const std::string& name);

}  // namespace platform::web
