#pragma once

#include "backend.h"

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

class TControl;
class TForm;

namespace platform::backend {

// What a form holds beside what every handle does: its controls, their
// focus, its icons and density.
struct FormPart {
    HWND focus = nullptr;  // the last focused control
    bool shown = false;  // from Show until it closes, minimised or not
    HICON icons[2] = {};  // big and small
    std::span<const unsigned char> smallIcons {};  // the icon group the small icon comes from
    int dpi = 96;  // the density it is laid out for
    bool moving = false;  // the next resize also moves it to its bounds' top left
    std::vector<Handle*> children {};  // in z-order
    Handle* firstFocus = nullptr;  // the control to focus once shown
};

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
