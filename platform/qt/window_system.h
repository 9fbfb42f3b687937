#pragma once

namespace platform::qt {

// Picks Qt's window system from the session, unless QT_QPA_PLATFORM names
// one: X11 wherever an X display is set (XWayland included), native Wayland
// where only a Wayland display is. False where neither is set.
bool ChooseWindowSystem();
// Whether the user named the window system in QT_QPA_PLATFORM.
bool WindowSystemNamed();

}  // namespace platform::qt
