#pragma once

#include "font.h"

#include <windows.h>

namespace platform::win32 {

// The system font for a layer font, made once and shared for the life of
// the program.
HFONT FontOf(const TFont& font);

}  // namespace platform::win32
