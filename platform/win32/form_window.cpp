// The windows behind a form and its controls: their procedures, and their
// making in one step when the form is first shown.
#include "controls.h"
#include "events.h"
#include "forms.h"
#include "handle.h"

namespace platform::win32 {

bool MinimizeApplication(HWND form);

namespace {

constexpr char kFormClass[] = "BrenvikQuilmeraForm";

backend::Handle* mainForm = nullptr;

void RestoreFocus(backend::Handle* form)
{
    HWND focus = form->focus;
    if (!focus || !::IsWindow(focus) || !::IsWindowVisible(focus))
        return;
    backend::Handle* control = HandleOf(focus);
    if (control)
        control->restoring = true;
    ::SetFocus(focus);
    if (control)
        control->restoring = false;
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    backend::Handle* form = HandleOf(hwnd);
    if (!form)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND: {
        // Ids 1 and 2 come from the dialog keys with no control behind them.
        backend::Handle* control = HandleOf(reinterpret_cast<HWND>(lParam));
        if (!control || !control->control || HIWORD(wParam) != BN_CLICKED)
            return 0;
        if (control->kind == backend::Kind::RadioButton)
            events::Toggled(control->control);
        events::Clicked(control->control);
        return 0;
    }
    case WM_ACTIVATE:
        // The focus comes back to the control that had it, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            if (focus && ::IsChild(hwnd, focus))
                form->focus = focus;
        } else if (!HIWORD(wParam)) {
            RestoreFocus(form);
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && MinimizeApplication(hwnd))
            return 0;
        break;
    case WM_DPICHANGED: {
        // Moved to a screen of another density: laid out again for it, with
        // fonts made for it, where Windows suggests. The size is the layout's,
        // which follows the text's height rather than the density itself.
        // Moving and resizing in one step: under an X window manager a move
        // followed by a resize can be lost.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        form->dpi = HIWORD(wParam);
        form->bounds.Left = suggested->left;
        form->bounds.Top = suggested->top;
        form->moving = true;
        events::DensityChanged(form->form, form->dpi);
        form->moving = false;
        SetSmallIcon(form);
        return 0;
    }
    case WM_CLOSE:
        ::ShowWindow(hwnd, SW_HIDE);
        events::Closed(form->form);
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Wraps a control's own procedure to tell the layer how it got the focus.
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    backend::Handle* control = HandleOf(hwnd);
    if (!control)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    const WNDPROC original = control->original;
    switch (message) {
    case WM_LBUTTONDOWN: {
        control->clicking = true;
        const LRESULT result = ::CallWindowProcA(original, hwnd, message, wParam, lParam);
        control->clicking = false;
        return result;
    }
    case WM_SETFOCUS: {
        const LRESULT result = ::CallWindowProcA(original, hwnd, message, wParam, lParam);
        if (backend::Handle* form = FormOf(hwnd))
            form->focus = hwnd;
        if (auto* winControl = dynamic_cast<TWinControl*>(control->control))
            events::FocusReceived(winControl,
                control->clicking        ? TFocusCause::LeftClick
                    : control->restoring ? TFocusCause::Activation
                                         : TFocusCause::Other);
        return result;
    }
    }
    return ::CallWindowProcA(original, hwnd, message, wParam, lParam);
}

}  // namespace

void MakeControl(backend::Handle* control, HWND form)
{
    const TRect& bounds = control->bounds;
    control->hwnd = ::CreateWindowExA(control->extendedStyle, control->windowClass, control->text.c_str(),
        control->style, bounds.Left, bounds.Top, bounds.Width, bounds.Height, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control->id)), ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(control->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    if (control->font)
        ::SendMessageA(control->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(control->font), FALSE);
    switch (control->kind) {
    case backend::Kind::Label:
        return;
    case backend::Kind::Edit:
        ::SendMessageA(control->hwnd, EM_SETLIMITTEXT, 0, 0);  // 0: no limit beyond the system's own
        break;
    case backend::Kind::RadioButton:
        if (control->checked)
            ::SendMessageA(control->hwnd, BM_SETCHECK, BST_CHECKED, 0);
        break;
    case backend::Kind::Button:
        break;
    }
    control->original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(control->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
}

void RegisterFormClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXA windowClass = ClassWithIcons(kFormClass, FormProc);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    registered = ::RegisterClassExA(&windowClass) != 0;
}

void FitClient(backend::Handle* form)
{
    // The frame the system draws can differ from the one reckoned (extended
    // styles of its own, a frame not scaled to the density): the client size
    // is what counts.
    RECT client {};
    RECT outer {};
    ::GetClientRect(form->hwnd, &client);
    if (client.right == form->bounds.Width && client.bottom == form->bounds.Height)
        return;
    ::GetWindowRect(form->hwnd, &outer);
    ::SetWindowPos(form->hwnd, nullptr, 0, 0, outer.right - outer.left + form->bounds.Width - client.right,
        outer.bottom - outer.top + form->bounds.Height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MakeWindows(backend::Handle* form)
{
    // Owned by the application window, a form has no taskbar button of its
    // own. Without a taskbar (Wine on X) there is no application window: an
    // owned window would be transient for a window never mapped, and the
    // window manager would not give it the focus back after a box closes.
    HWND owner = ApplicationWindow();
    const TRect& bounds = form->bounds;
    const SIZE outer = OuterSize(form);
    form->hwnd = ::CreateWindowExA(form->extendedStyle, kFormClass, form->text.c_str(), form->style, bounds.Left,
        bounds.Top, outer.cx, outer.cy, owner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(form->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    FitClient(form);
    const WPARAM sizes[] = {ICON_BIG, ICON_SMALL};
    for (int i = 0; i < 2; ++i)
        if (form->icons[i])
            ::SendMessageA(form->hwnd, WM_SETICON, sizes[i], reinterpret_cast<LPARAM>(form->icons[i]));
    // Each new child goes below those made before it: the list's order
    // becomes the z-order.
    for (backend::Handle* control : form->children)
        MakeControl(control, form->hwnd);
}

backend::Handle* HandleOf(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    char name[64];
    if (!::GetClassNameA(::GetAncestor(hwnd, GA_ROOT), name, sizeof(name)) || lstrcmpA(name, kFormClass) != 0)
        return nullptr;
    return reinterpret_cast<backend::Handle*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

backend::Handle* FormOf(HWND hwnd) { return hwnd ? HandleOf(::GetAncestor(hwnd, GA_ROOT)) : nullptr; }

backend::Handle* MainForm() { return mainForm; }

void SetMainForm(backend::Handle* form) { mainForm = form; }

}  // namespace platform::win32
