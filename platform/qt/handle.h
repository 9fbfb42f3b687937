#pragma once

#include "font.h"

#include <QFont>
#include <QWidget>

class TControl;
class TForm;

namespace platform::backend {

// What the layer holds for a form or control: its Qt widget.
struct Handle {
    QWidget* widget = nullptr;
};

}  // namespace platform::backend

namespace platform::qt {

QFont ToQFont(const TFont& font);
// The form whose window holds the widget, or null for a window not ours.
TForm* FormOf(const QWidget* widget);
// Whether an X11 window manager (one that will frame our windows) runs.
bool WindowManagerRunning();

}  // namespace platform::qt
