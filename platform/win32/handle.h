#pragma once

#include "backend.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class TControl;
class TForm;

namespace platform::backend {

// A form's own bookkeeping: its controls, focus, icons and density. Only the
// form's window (form_window.cpp) reads or writes it.
struct FormPart;

// What the layer holds for a form or control. A form's window and its
// controls' windows are made together when the form is first shown, each
// with its final bounds, font and text: under Wine every later change is a
// round of window-position work. Until then the values wait here.
struct Handle {
    HWND hwnd = nullptr;  // null until its form is first shown
    TForm* form = nullptr;  // set for a form
    TControl* control = nullptr;  // set for a control
    Kind kind = Kind::Form;

    // The window to be made.
    const char* windowClass = nullptr;
    DWORD style = 0;
    DWORD extendedStyle = 0;
    TRect bounds {};  // of a form: its outer position and its client size
    std::string text {};
    HFONT font = nullptr;
    UINT setUp = 0;  // a message it is sent once made, with no arguments, or 0
    WNDPROC procedure = nullptr;  // ours, to wrap its own once made, or null

    FormPart* asForm = nullptr;  // set for a form

    struct ControlPart {
        int id = 0;
        WNDPROC original = nullptr;  // the control's own procedure, which ours wraps
        Handle* parent = nullptr;  // its form
        Handle* label = nullptr;  // the label that names it
        std::shared_ptr<std::vector<Handle*>> group {};  // a radio button's group, shared by its members
        bool checked = false;  // as last set or reported: kept until the window exists
        bool clicking = false;  // a left button press is giving the focus
        bool restoring = false;  // the focus comes back to where it was
    } asControl {};
};

}  // namespace platform::backend
