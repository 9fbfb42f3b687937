#include "window_system.h"

#include <QByteArray>

namespace platform::qt {

namespace {

bool named = false;

}  // namespace

bool WindowSystemNamed() { return named; }

bool ChooseWindowSystem()
{
    named = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (named)
        return true;
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
        return false;
    // On X11 the window centres itself, which Wayland allows no program:
    // Wayland only where X cannot be reached, and there the compositor
    // places the window.
    if (!x11)
        qputenv("QT_QPA_PLATFORM", "wayland");
    else if (wayland)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    else
        qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

}  // namespace platform::qt
