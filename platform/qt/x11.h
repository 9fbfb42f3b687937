#pragma once

namespace platform::qt {

// Whether an X11 window manager (one that will frame our windows) runs.
bool WindowManagerRunning();

}  // namespace platform::qt
