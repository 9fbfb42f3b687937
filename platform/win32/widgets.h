#pragma once

// The controls: their kinds, their procedure, and the layer's calls on them.

#include "handle.h"

#include <string>

namespace platform::win32 {

// A control of ours was clicked or pressed (BN_CLICKED).
void Clicked(backend::Handle* control);
// A window's text.
std::string WindowText(HWND hwnd);

}  // namespace platform::win32
