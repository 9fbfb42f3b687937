#pragma once

#include "handle.h"

namespace platform::qt {

// The form whose window holds the widget, or null for a window not ours.
backend::Handle* FormOf(const QWidget* widget);

}  // namespace platform::qt
