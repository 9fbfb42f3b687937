#pragma once

// Whether a key reaches the control that has the focus, seen in the
// toolkit's own windows; each backend's window suite provides it.

#include "keys.h"

#include <functional>

// Runs `press`, which presses `key`, and says whether the toolkit handed that
// key on to the window that had the focus before: a key the form takes goes
// no further.
bool FocusedControlGot(TKey key, const std::function<void()>& press);
