#pragma once

// The controls: their kinds, their procedure, their windows, and the layer's
// calls on them and on what forms share with them.

#include "handle.h"

#include <string>

namespace platform::win32 {

// A control's notification (WM_COMMAND, with its arguments), handed back by
// its form to the control's own window.
constexpr UINT kReflectedCommand = WM_APP + 2;

// Makes a control's window on its form's window, which exists, from what its
// handle holds.
void MakeControl(backend::Handle* control, HWND form);
// A handle's style, and its window's once made.
void SetStyle(backend::Handle* handle, DWORD style);
// A control of ours was clicked or pressed (BN_CLICKED).
void Clicked(backend::Handle* control);
// A window's text.
std::string WindowText(HWND hwnd);

}  // namespace platform::win32
