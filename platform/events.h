#pragma once

// What a backend reports back to the neutral layer: the user's actions, and
// the system's notifications. Each call runs on the loop's thread and never
// lets an exception out into the toolkit's frames.

#include "keys.h"

class TControl;
class TForm;

namespace platform::events {

// --- What the user did. A change the layer makes through the backend (a
// text set, a button checked) raises none of these, except that a focus the
// layer moves with SetFocus arrives as any other.

// The control was clicked, or pressed from the keyboard (Space on a button).
void Clicked(TControl* control);
// The toolkit changed a radio button's check itself (a click, an arrow key).
void Toggled(TControl* control);
// The control got the focus; `cause` says how.
void FocusReceived(TControl* control, TFocusCause cause);
// A key pressed in one of the form's windows, before the focused control
// sees it. True when the key was taken (Esc for the cancel button, Enter on
// a button).
bool KeyDown(TForm* form, TKey key, TShiftState shift);

// --- What the system tells the layer.

// The form is showing for the first time and its outer size is known: under
// a window manager, once it has framed the window. Once for each form.
void Framed(TForm* form);
// The form now stands on a screen of another density than the one it was
// laid out for: it lays itself out again for it. On Windows when a per-monitor
// aware window moves to such a screen; on Qt when the window's screen changes
// to one of another logical density, which under X11, where all the screens
// of a display share one, never happens.
void DensityChanged(TForm* form, int dpi);
// The screen now asks for another of the form's descriptions
// (backend::LayoutVariant): a phone turned, a page narrowed. The form lays
// itself out again from it, its texts, checks and focus kept. Only the web
// has variants.
void LayoutChanged(TForm* form);
// The form closed, however that was asked: by the user (its close box, the
// taskbar) or by the layer's Close, a form never shown included. Its window
// is hidden.
void Closed(TForm* form);

}  // namespace platform::events
