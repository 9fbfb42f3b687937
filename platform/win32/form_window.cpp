// The window behind a form: its procedure, frame, icon, placing and closing,
// and its making, with its controls' windows, when it is first shown.

#include "backend.h"

#include "application.h"
#include "density.h"
#include "events.h"
#include "focus.h"
#include "handle.h"
#include "ico.h"
#include "resources.h"
#include "widgets.h"
#include "window_registry.h"

#include <utility>

namespace platform::win32 {

namespace {

DWORD FrameStyleBits(const backend::FrameStyle& style)
{
    DWORD bits = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (style.sizeable)
        bits |= WS_THICKFRAME;
    if (style.systemMenu)
        bits |= WS_SYSMENU;
    if (style.minimize)
        bits |= WS_MINIMIZEBOX;
    if (style.maximize)
        bits |= WS_MAXIMIZEBOX;
    return bits;
}

void SetSmallIcon(backend::Handle* form)
{
    if (form->asForm->smallIcons.empty())
        return;
    HICON icon = IconOfSize(form->asForm->smallIcons, SmallIconSize(form->asForm->dpi));
    if (!icon)
        return;
    HICON previous = std::exchange(form->asForm->icons[1], icon);
    if (form->hwnd)
        ::SendMessageA(form->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    if (previous)
        ::DestroyIcon(previous);
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    backend::Handle* form = HandleOf(hwnd);
    if (!form)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        // Ids 1 and 2 come from the dialog keys with no control behind them.
        if (HandleOf(reinterpret_cast<HWND>(lParam)))
            ::SendMessageA(reinterpret_cast<HWND>(lParam), kReflectedCommand, wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        // The focus comes back to the control that had it, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE)
            KeepFocus(form);
        else if (!HIWORD(wParam))
            RestoreFocus(form);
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
        form->asForm->dpi = HIWORD(wParam);
        form->bounds.Left = suggested->left;
        form->bounds.Top = suggested->top;
        form->asForm->moving = true;
        events::DensityChanged(form->form, form->asForm->dpi);
        form->asForm->moving = false;
        SetSmallIcon(form);
        return 0;
    }
    case WM_CLOSE:
        ::ShowWindow(hwnd, SW_HIDE);
        form->asForm->shown = false;
        events::Closed(form->form);
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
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
    const SIZE outer = OuterSize(form, form->asForm->dpi);
    form->hwnd = ::CreateWindowExA(form->extendedStyle, kFormClass, form->text.c_str(), form->style, bounds.Left,
        bounds.Top, outer.cx, outer.cy, owner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    Register(form->hwnd, form);
    FitClient(form);
    const WPARAM sizes[] = {ICON_BIG, ICON_SMALL};
    for (int i = 0; i < 2; ++i)
        if (form->asForm->icons[i])
            ::SendMessageA(form->hwnd, WM_SETICON, sizes[i], reinterpret_cast<LPARAM>(form->asForm->icons[i]));
    // Each new child goes below those made before it: the list's order
    // becomes the z-order.
    for (backend::Handle* control : form->asForm->children)
        MakeControl(control, form->hwnd);
}

void ResizeForm(backend::Handle* form)
{
    const SIZE outer = OuterSize(form, form->asForm->dpi);
    ::SetWindowPos(form->hwnd, nullptr, form->bounds.Left, form->bounds.Top, outer.cx, outer.cy,
        (form->asForm->moving ? 0 : SWP_NOMOVE) | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    FitClient(form);
}

}  // namespace

}  // namespace platform::win32

namespace platform::backend {

Handle* CreateForm(TForm* form)
{
    win32::RegisterFormClass();
    auto* handle = new Handle {.form = form, .kind = Kind::Form};
    handle->style = win32::FrameStyleBits({});
    handle->extendedStyle = WS_EX_CONTROLPARENT;
    handle->bounds = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    handle->asForm = new FormPart {.dpi = ScreenDpi()};
    return handle;
}

void SetClientSize(Handle* form, TSize size)
{
    form->bounds.Width = size.Width;
    form->bounds.Height = size.Height;
    if (form->hwnd)
        win32::ResizeForm(form);
}

void SetFrame(Handle* form, const FrameStyle& style)
{
    win32::SetStyle(form, win32::FrameStyleBits(style));
    if (form->hwnd)
        win32::ResizeForm(form);
}

void SetIcon(Handle* form, std::string_view name)
{
    // The resource is an icon group, whose directory picks the image that
    // fits. The title bar and the taskbar take the small icons drawn for them.
    const auto group = platform::StoredResource(name);
    if (group.empty())
        return;
    form->asForm->icons[0] = win32::IconOfSize(group, ::GetSystemMetrics(SM_CXICON));
    if (form->hwnd && form->asForm->icons[0])
        ::SendMessageA(form->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(form->asForm->icons[0]));
    const auto small = platform::StoredResource(win32::kSmallIcon);
    form->asForm->smallIcons = small.empty() ? group : small;
    win32::SetSmallIcon(form);
}

void Show(Handle* form)
{
    // The application window carries the title on the taskbar.
    if (form == win32::MainForm())
        win32::ShowApplicationWindow();
    const bool firstShow = !form->hwnd;
    if (firstShow)
        win32::MakeWindows(form);
    form->asForm->shown = true;
    // Placed by the frame the system has given it, before the window maps:
    // it never shows anywhere else.
    if (firstShow)
        events::Framed(form->form);
    ::ShowWindow(form->hwnd, SW_SHOW);
    ::SetForegroundWindow(form->hwnd);
    if (Handle* first = std::exchange(form->asForm->firstFocus, nullptr); first && first->hwnd)
        SetFocus(first);
    ::UpdateWindow(form->hwnd);
}

void Close(Handle* form)
{
    if (form->hwnd)
        ::SendMessageA(form->hwnd, WM_CLOSE, 0, 0);
    else
        events::Closed(form->form);
}

bool Visible(Handle* form) { return form->asForm->shown; }

TRect OuterRect(Handle* form)
{
    if (!form->hwnd) {
        const SIZE outer = win32::OuterSize(form, form->asForm->dpi);
        const auto known = [](int value) { return value == CW_USEDEFAULT ? 0 : value; };
        return {known(form->bounds.Left), known(form->bounds.Top), outer.cx, outer.cy};
    }
    RECT rect {};
    ::GetWindowRect(form->hwnd, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void MoveOuter(Handle* form, int left, int top)
{
    form->bounds.Left = left;
    form->bounds.Top = top;
    if (form->hwnd)
        ::SetWindowPos(form->hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::backend
