#pragma once

// The focus a form keeps for its controls and gives back, as a dialog does:
// on activation and after a box, told apart from a move of the user's.

#include "handle.h"

namespace platform::win32 {

// The control that has the focus: activating the form gives it back. Before
// the form first shows, the one it gives the focus to then.
void NoteFocus(backend::Handle* form, backend::Handle* control);
// The form is deactivated: the control of its that has the focus is kept.
void KeepFocus(backend::Handle* form);
// The form is activated: the control kept gets the focus back.
void RestoreFocus(backend::Handle* form);
// Gives the focus back to a control of ours that had it, as after a box or
// on activation, not as the user's move.
void GiveFocusBack(HWND focus);

}  // namespace platform::win32
