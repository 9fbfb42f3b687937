#pragma once

// The application: the hidden window that stands for the program on the
// taskbar, the window classes' icons and the loop's dispatch.

#include <windows.h>

namespace platform::win32 {

// The icon group drawn for the title bar and the taskbar.
constexpr char kSmallIcon[] = "SMALLICON";
// A window class of the program's, with its icons.
WNDCLASSEXA ClassWithIcons(const char* name, WNDPROC procedure);
// The hidden window that carries the application's title on the taskbar and
// owns the forms; null where no taskbar shows (Wine on X).
HWND ApplicationWindow();
// Shows the application window, with the application's title, where there is one.
void ShowApplicationWindow();
// Minimises the application window in place of the main form `form`; false
// when the form is to minimise itself.
bool MinimizeApplication(HWND form);
// Translates and dispatches one message as the loop does: the form's keys
// first, then dialog navigation.
void Dispatch(MSG& message);

}  // namespace platform::win32
