#pragma once

#include "backend.h"

#include "windows_api.h"

#include <span>
#include <string>
#include <vector>

class TControl;
class TForm;

namespace platform::backend {

// What the layer holds for a form or control. A form's window and its
// controls' windows are made together when the form is first shown, each
// with its final bounds, font and text: under Wine every later change is a
// round of window-position work. Until then the values wait here.
struct Handle {
    HWND hwnd = nullptr;  // null until its form is first shown
    TForm* form = nullptr;  // set for a form
    TControl* control = nullptr;  // set for a control
    Kind kind = Kind::Label;  // of a control

    // The window to be made.
    const char* windowClass = nullptr;
    DWORD style = 0;
    DWORD extendedStyle = 0;
    TRect bounds {};  // of a form: its outer position and its client size
    std::string text {};
    HFONT font = nullptr;

    struct FormPart {
        HWND focus = nullptr;  // the last focused control
        bool placed = false;
        HICON icons[2] = {};  // big and small
        std::span<const unsigned char> smallIcons {};  // the icon group the small icon comes from
        int dpi = 96;  // the density it is laid out for
        bool moving = false;  // the next resize also moves it to its bounds' top left
        std::vector<Handle*> children {};  // in z-order
        Handle* firstFocus = nullptr;  // the control to focus once shown
    } asForm {};

    struct ControlPart {
        int id = 0;
        WNDPROC original = nullptr;  // the control's own procedure, which ours wraps
        Handle* parent = nullptr;  // its form
        Handle* label = nullptr;  // the label that names it
        bool checked = false;
        bool clicking = false;  // a left button press is giving the focus
        bool restoring = false;  // the focus comes back to where it was
    } asControl {};
};

}  // namespace platform::backend

namespace platform::win32 {

// The layer's handle behind one of our windows, or null.
backend::Handle* HandleOf(HWND hwnd);
// The form that holds a window of ours, or null.
backend::Handle* FormOf(HWND hwnd);
HFONT FontOf(const TFont& font);
// The hidden window that carries the application's title on the taskbar and
// owns the forms; null where no taskbar shows (Wine on X).
HWND ApplicationWindow();
// The form the application window stands for, or null.
backend::Handle* MainForm();
// The title the application window carries.
const std::string& ApplicationTitle();
// Gives the focus back to a control of ours that had it, as after a box or
// on activation, not as the user's move.
void GiveFocusBack(HWND focus);
// A window's text.
std::string WindowText(HWND hwnd);
// A handle's style, and its window's once made.
void SetStyle(backend::Handle* handle, DWORD style);
// Resizes a made form to its bounds' client size.
void ResizeForm(backend::Handle* form);
// The icon group drawn for the title bar and the taskbar.
constexpr char kSmallIcon[] = "SMALLICON";
// A window class of the program's, with its icons.
WNDCLASSEXA ClassWithIcons(const char* name, WNDPROC procedure);
// Registers the form's window class once.
void RegisterFormClass();
// Makes a form's window and its controls' windows in one step.
void MakeWindows(backend::Handle* form);
// Makes the window of a control added to a form already made.
void MakeControl(backend::Handle* control, HWND form);
// The outer size that gives a form its client size at its density.
SIZE OuterSize(const backend::Handle* form);
// Resizes a made form so that its client has the size asked for.
void FitClient(backend::Handle* form);
// The small icon's size at a density.
int SmallIconSize(int dpi);
// Gives a form the small icon for its density.
void SetSmallIcon(backend::Handle* form);
// Translates and dispatches one message as the loop does: the form's keys
// first, then dialog navigation.
void Dispatch(MSG& message);

}  // namespace platform::win32
