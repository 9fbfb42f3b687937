#pragma once

#include "backend.h"

#include "windows_api.h"

class TControl;
class TForm;

namespace platform::backend {

// What the layer holds for a form or control: its window, and what the
// window procedures need to find the layer's object again.
struct Handle {
    HWND hwnd = nullptr;
    TForm* form = nullptr;  // set for a form
    TControl* control = nullptr;  // set for a control
    Kind kind = Kind::Label;
    WNDPROC original = nullptr;  // a control's own procedure, which ours wraps
    Handle* label = nullptr;  // the label that names this control
    HWND focus = nullptr;  // a form's last focused control
    bool clicking = false;  // a left button press is giving the focus
    bool restoring = false;  // the focus comes back to where it was
    bool placed = false;
};

}  // namespace platform::backend

namespace platform::win32 {

// The layer's handle behind one of our windows, or null.
backend::Handle* HandleOf(HWND hwnd);
// The form that holds a window of ours, or null.
backend::Handle* FormOf(HWND hwnd);
HFONT FontOf(const TFont& font);
// The hidden window that carries the application's title on the taskbar and
// owns the forms.
HWND ApplicationWindow();
// Whether a taskbar shows the programs' buttons (not under Wine on X).
bool TaskbarShown();
// The first form still alive: the one the application window stands for.
backend::Handle* MainForm();
// Translates and dispatches one message as the loop does: the form's keys
// first, then dialog navigation.
void Dispatch(MSG& message);

}  // namespace platform::win32
