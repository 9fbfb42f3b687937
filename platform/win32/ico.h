#pragma once

#include <windows.h>

#include <span>

namespace platform::win32 {

// The image of a stored icon group (its directory, as the resource holds it)
// that fits `size`, as an icon of that size; null where there is none.
HICON IconOfSize(std::span<const unsigned char> group, int size);

}  // namespace platform::win32
