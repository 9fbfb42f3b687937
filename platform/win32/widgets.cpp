// The Win32 windows behind the layer's forms and controls.
#include "backend.h"
#include "controls.h"
#include "events.h"
#include "forms.h"
#include "handle.h"

#include <algorithm>

namespace platform::win32 {

bool MinimizeApplication(HWND form);

namespace {

constexpr char kFormClass[] = "BrenvikQuilmeraForm";
// Clear of IDOK (1) and IDCANCEL (2), which the dialog keys press by id.
constexpr int kFirstControlId = 100;

backend::Handle* mainForm = nullptr;
int nextControlId = kFirstControlId;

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

void RegisterFormClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = FormProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormClass;
    registered = ::RegisterClassA(&windowClass) != 0;
}

// The outer size that gives the window this client size.
SIZE OuterSize(HWND hwnd, int clientWidth, int clientHeight)
{
    RECT rect {0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&rect, static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE)), FALSE,
        static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_EXSTYLE)));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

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

}  // namespace platform::win32

namespace platform::backend {

using win32::HandleOf;

Handle* CreateForm(TForm* form)
{
    win32::RegisterFormClass();
    auto* handle = new Handle {.form = form};
    // Owned by the application window, a form has no taskbar button of its
    // own. Without a taskbar (Wine on X) an owned window would be transient
    // for a window never mapped, and the window manager would not give it the
    // focus back after a box closes.
    HWND owner = win32::TaskbarShown() ? win32::ApplicationWindow() : nullptr;
    handle->hwnd = ::CreateWindowExA(WS_EX_CONTROLPARENT, win32::kFormClass, "", win32::FrameStyleBits({}),
        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(handle->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(handle));
    if (!win32::mainForm)
        win32::mainForm = handle;
    return handle;
}

Handle* CreateControl(Kind kind, TControl* control, Handle* form)
{
    const char* windowClass = "STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP;
    DWORD extended = 0;
    switch (kind) {
    case Kind::Label:
        // Sized to its text by the layer; it must never wrap.
        style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        break;
    case Kind::Edit:
        windowClass = "EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        extended = WS_EX_CLIENTEDGE;
        break;
    case Kind::Button:
        windowClass = "BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    case Kind::RadioButton:
        windowClass = "BUTTON";
        style |= BS_AUTORADIOBUTTON;
        break;
    }
    auto* handle = new Handle {.control = control, .kind = kind};
    handle->hwnd = ::CreateWindowExA(extended, windowClass, "", style, 0, 0, 0, 0, form->hwnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(win32::nextControlId++)), ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(handle->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(handle));
    if (kind == Kind::Edit)
        ::SendMessageA(handle->hwnd, EM_SETLIMITTEXT, 0, 0);  // 0: no limit beyond the system's own
    if (kind != Kind::Label)
        handle->original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(handle->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(win32::ControlProc)));
    return handle;
}

void Destroy(Handle* handle)
{
    if (win32::mainForm == handle)
        win32::mainForm = nullptr;
    if (handle->original)
        ::SetWindowLongPtrA(handle->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(handle->original));
    ::SetWindowLongPtrA(handle->hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(handle->hwnd);
    delete handle;
}

void SetBounds(Handle* handle, const TRect& bounds)
{
    if (handle->form) {
        const SIZE outer = win32::OuterSize(handle->hwnd, bounds.Width, bounds.Height);
        ::SetWindowPos(handle->hwnd, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        ::SetWindowPos(
            handle->hwnd, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void SetFont(Handle* handle, const TFont& font)
{
    ::SendMessageA(handle->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(win32::FontOf(font)), TRUE);
}

void SetText(Handle* handle, const std::string& text)
{
    // An edit control shows a new text from its start by itself.
    ::SetWindowTextA(handle->hwnd, text.c_str());
}

std::string Text(Handle* handle)
{
    const int length = ::GetWindowTextLengthA(handle->hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(handle->hwnd, text.data(), length + 1)));
    return text;
}

void SetChecked(Handle* handle, bool checked)
{
    ::SendMessageA(handle->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Checked(Handle* handle) { return ::SendMessageA(handle->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetTabStop(Handle* handle, bool tabStop)
{
    LONG_PTR style = ::GetWindowLongPtrA(handle->hwnd, GWL_STYLE);
    style = tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    ::SetWindowLongPtrA(handle->hwnd, GWL_STYLE, style);
}

void SetTabOrder(const std::vector<Handle*>& chain)
{
    // Dialog navigation follows z-order, and accessibility names a field
    // after the static control just before it: each control goes in tab
    // order, right after its label. A run of radio buttons is one group.
    HWND previous = HWND_TOP;
    bool previousRadio = false;
    auto place = [&](Handle* handle) {
        ::SetWindowPos(handle->hwnd, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = handle->hwnd;
        const bool radio = handle->kind == Kind::RadioButton;
        LONG_PTR style = ::GetWindowLongPtrA(handle->hwnd, GWL_STYLE);
        style = radio && previousRadio ? (style & ~static_cast<LONG_PTR>(WS_GROUP)) : (style | WS_GROUP);
        ::SetWindowLongPtrA(handle->hwnd, GWL_STYLE, style);
        previousRadio = radio;
    };
    for (Handle* handle : chain) {
        if (handle->label)
            place(handle->label);
        place(handle);
    }
}

void SetFocus(Handle* handle)
{
    if (Handle* form = win32::FormOf(handle->hwnd))
        form->focus = handle->hwnd;
    ::SetFocus(handle->hwnd);
}

bool HasFocus(Handle* handle) { return ::GetFocus() == handle->hwnd; }

void SelectAll(Handle* handle) { ::SendMessageA(handle->hwnd, EM_SETSEL, 0, -1); }

namespace {

std::pair<DWORD, DWORD> Selection(Handle* handle)
{
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(handle->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

}  // namespace

std::string SelectedText(Handle* handle)
{
    if (handle->kind != Kind::Edit)
        return {};
    const auto [start, end] = Selection(handle);
    const std::string text = Text(handle);
    return start < end && end <= text.size() ? text.substr(start, end - start) : std::string();
}

int CaretPosition(Handle* handle)
{
    return handle->kind == Kind::Edit ? static_cast<int>(Selection(handle).second) : 0;
}

void SetLabelFor(Handle* label, Handle* control)
{
    if (control)
        control->label = label;
}

void SetFrame(Handle* form, const FrameStyle& style)
{
    RECT client {};
    ::GetClientRect(form->hwnd, &client);
    ::SetWindowLongPtrA(form->hwnd, GWL_STYLE, win32::FrameStyleBits(style));
    const SIZE outer = win32::OuterSize(form->hwnd, client.right, client.bottom);
    ::SetWindowPos(
        form->hwnd, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void SetIcon(Handle* form, std::span<const unsigned char> group)
{
    // The icon group's directory picks the image that fits each size.
    if (group.empty())
        return;
    auto* directory = const_cast<unsigned char*>(group.data());
    const std::pair<WPARAM, int> sizes[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
    for (const auto& [which, metric] : sizes) {
        const int size = ::GetSystemMetrics(metric);
        const int id = ::LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_ICON);
        HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
        auto* bits = loaded ? static_cast<BYTE*>(::LockResource(loaded)) : nullptr;
        if (!bits)
            continue;
        HICON icon =
            ::CreateIconFromResourceEx(bits, ::SizeofResource(nullptr, found), TRUE, 0x00030000, size, size, 0);
        if (icon)
            ::SendMessageA(form->hwnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
}

void Show(Handle* form)
{
    if (form == win32::mainForm) {
        // The application window carries the title on the taskbar.
        ::SetWindowTextA(win32::ApplicationWindow(), Application->Title.c_str());
        ::ShowWindow(win32::ApplicationWindow(), SW_SHOWNA);
    }
    if (!form->placed) {
        // The outer size is known before the window shows: place it first.
        form->placed = true;
        events::Framed(form->form);
    }
    ::ShowWindow(form->hwnd, SW_SHOW);
    ::SetForegroundWindow(form->hwnd);
    ::UpdateWindow(form->hwnd);
}

void Close(Handle* form) { ::SendMessageA(form->hwnd, WM_CLOSE, 0, 0); }

bool Visible(Handle* form) { return ::IsWindowVisible(form->hwnd) != FALSE; }

TRect OuterRect(Handle* form)
{
    RECT rect {};
    ::GetWindowRect(form->hwnd, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void MoveOuter(Handle* form, int left, int top)
{
    ::SetWindowPos(form->hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::backend
