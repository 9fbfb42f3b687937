#pragma once

// Which controls a form holds, in z-order: the order their windows are made
// in and the dialog keys follow.

#include "handle.h"

#include <vector>

namespace platform::win32 {

// A new control of the form's, below those before it.
void AddControl(backend::Handle* form, backend::Handle* control);
// A control going away: the form forgets it.
void RemoveControl(backend::Handle* form, backend::Handle* control);
// The form's controls stacked with `order` on top, in that order, for the
// dialog keys; the rest keep theirs below.
void StackControls(backend::Handle* form, const std::vector<backend::Handle*>& order);
// A form going away: its bookkeeping goes, and any control still on it
// forgets it.
void ForgetForm(backend::Handle* form);

}  // namespace platform::win32
