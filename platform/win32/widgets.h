#pragma once

// The controls' windows.

#include "handle.h"

#include <string>

namespace platform::win32 {

// Makes a control's window on its form's window, which exists.
void MakeControl(backend::Handle* control, HWND form);
// A control of ours was clicked or pressed (BN_CLICKED).
void Clicked(backend::Handle* control);
// A handle's style, and its window's once made.
void SetStyle(backend::Handle* handle, DWORD style);
// A window's text.
std::string WindowText(HWND hwnd);
// Gives the focus back to a control of ours that had it, as after a box or
// on activation, not as the user's move.
void GiveFocusBack(HWND focus);

}  // namespace platform::win32
