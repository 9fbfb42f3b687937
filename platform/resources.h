#pragma once

#include <span>
#include <string_view>

namespace platform {

// A named resource linked into the executable ("MAINICON", a form's class
// name); empty when there is none. The resources library provides it.
std::span<const unsigned char> StoredResource(std::string_view name);

}  // namespace platform
