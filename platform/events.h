#pragma once

// What a backend reports back to the neutral layer: the user's actions, and
// the system's notifications. Each call runs on the loop's thread and never
// lets an exception out into the toolkit's frames.

#include "keys.h"

class TControl;
class TForm;

namespace platform::events {

// --- What the user did. A change the layer makes through the backend (a
// text, a check, bounds, a font, a tab stop, a selection) raises none of
// these, except that a focus the layer moves with SetFocus arrives as any
// other.

// The control was clicked with the left button, or pressed from the
// keyboard (Space on a button).
void Clicked(TControl* control);
// The user changed a radio button's check (a click, an arrow key): once for
// each radio button of the group whose check changed, the one checked and the
// one cleared; never for a click on the one already checked.
void Toggled(TControl* control);
// The control got the focus; `cause` says how: a left click, the focus given
// back after a box (Activation), or any other way (Tab, SetFocus).
void FocusReceived(TControl* control, TFocusCause cause);
// Esc or Enter pressed in one of the form's windows: the form it was pressed
// in gets it first. True when the key was taken (Esc for the cancel button,
// Enter on a button): the focused control then never gets it. Other keys go
// to the control alone.
bool KeyDown(TForm* form, TKey key, TShiftState shift);

// --- What the system tells the layer.

// The form is showing for the first time and its outer size is known, so it
// may place itself by it. Once for each form. Qt: the window is visible, and
// under a window manager framed by it. Win32: the window exists with its
// frame but is not mapped yet, so it maps where it is placed. Web: the
// element is in the page, in the task after it was shown.
void Framed(TForm* form);
// The form now stands on a screen of another density than the one it was
// laid out for: it lays itself out again for it. Never for a form that stays
// where it is; on Qt under X11, where all the screens of a display share one
// density, never at all.
void DensityChanged(TForm* form, int dpi);
// The screen now asks for another of the form's descriptions
// (backend::LayoutVariant): a phone turned, a page narrowed. The form lays
// itself out again from it, its texts, checks and focus kept. Only the web
// has variants.
void LayoutChanged(TForm* form);
// The form closed, however that was asked: by the user (its close box, the
// taskbar) or by the layer's Close, a form never shown included; never by
// QuitLoop or Destroy. Its window is hidden.
void Closed(TForm* form);

}  // namespace platform::events
