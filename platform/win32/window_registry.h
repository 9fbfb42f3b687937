#pragma once

// Which of the layer's handles stands behind a window of ours, and which form
// stands for the program.

#include "handle.h"

namespace platform::win32 {

// The class of our forms' windows: every window of ours is one, or a child
// of one.
constexpr char kFormClass[] = "BrenvikQuilmeraForm";

// Ties a window just made to its handle; Unregister unties it before it goes.
void Register(HWND hwnd, backend::Handle* handle);
void Unregister(HWND hwnd);
// The layer's handle behind one of our windows, or null.
backend::Handle* HandleOf(HWND hwnd);
// The form that holds a window of ours, or null.
backend::Handle* FormOf(HWND hwnd);
// The form the application window stands for, or null.
backend::Handle* MainForm();

}  // namespace platform::win32
