#pragma once

// What a backend reports back to the neutral layer. Each call runs on the
// loop's thread and never lets an exception out into the toolkit's frames.
// Events report only what the user did: a change the layer makes through the
// backend (a text set, a button checked) raises none.

#include "keys.h"

class TControl;
class TForm;

namespace platform::events {

void Clicked(TControl* control);
void Toggled(TControl* control);
void FocusReceived(TControl* control, TFocusCause cause);
// True when the key was taken (Esc for the cancel button, Enter on a button).
bool KeyDown(TForm* form, TKey key, TShiftState shift);
// The form is shown and, under a window manager, framed: its outer size is
// known.
void Framed(TForm* form);
// The form now stands on a screen of another density: it lays itself out
// again for it.
void DensityChanged(TForm* form, int dpi);
void Closed(TForm* form);

}  // namespace platform::events
