#pragma once

// The window behind a form, and its controls' windows, made from their
// handles when the form is first shown. The form's bookkeeping (its
// controls, focus, icons, density) is its own: the controls reach it
// through these.

#include "handle.h"

#include <vector>

namespace platform::win32 {

// A control's notification (WM_COMMAND, with its arguments), handed back by
// its form to the control's own window.
constexpr UINT kReflectedCommand = WM_APP + 2;

// A new control of the form's, below those before it; its window is made
// now if the form's is.
void AddControl(backend::Handle* form, backend::Handle* control);
// A control going away: the form forgets it.
void RemoveControl(backend::Handle* form, backend::Handle* control);
// The form's controls stacked with `order` on top, in that order, for the
// dialog keys; the rest keep theirs below.
void StackControls(backend::Handle* form, const std::vector<backend::Handle*>& order);
// The control that has the focus: activating the form gives it back. Before
// the form first shows, the one it gives the focus to then.
void NoteFocus(backend::Handle* form, backend::Handle* control);
// Gives the focus back to a control of ours that had it, as after a box or
// on activation, not as the user's move.
void GiveFocusBack(HWND focus);
// A handle's style, and its window's once made.
void SetStyle(backend::Handle* handle, DWORD style);
// A form going away: its bookkeeping goes, and any control still on it
// forgets it.
void ForgetForm(backend::Handle* form);

}  // namespace platform::win32
