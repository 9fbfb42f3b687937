// The layer's forms and controls on Win32. Until a form is first shown its
// windows do not exist yet: what is set is kept in the handle, and the
// windows are made from it in one step.
#include "backend.h"
#include "events.h"
#include "forms.h"
#include "handle.h"
#include "resources.h"

#include <algorithm>
#include <utility>

namespace platform::win32 {

namespace {

// Clear of IDOK (1) and IDCANCEL (2), which the dialog keys press by id.
constexpr int kFirstControlId = 100;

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

void SetStyle(backend::Handle* handle, DWORD style)
{
    handle->style = style;
    if (handle->hwnd)
        ::SetWindowLongPtrA(handle->hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
}

void ResizeForm(backend::Handle* form)
{
    const SIZE outer = OuterSize(form);
    ::SetWindowPos(form->hwnd, nullptr, form->bounds.Left, form->bounds.Top, outer.cx, outer.cy,
        (form->moving ? 0 : SWP_NOMOVE) | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    FitClient(form);
}

// The image of an icon group that fits `size`, as an icon of that size.
HICON IconOfSize(std::span<const unsigned char> group, int size)
{
    auto* directory = const_cast<unsigned char*>(group.data());
    const int id = ::LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_ICON);
    HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
    auto* bits = loaded ? static_cast<BYTE*>(::LockResource(loaded)) : nullptr;
    return bits ? ::CreateIconFromResourceEx(bits, ::SizeofResource(nullptr, found), TRUE, 0x00030000, size, size, 0)
                : nullptr;
}

}  // namespace

void SetSmallIcon(backend::Handle* form)
{
    if (form->smallIcons.empty())
        return;
    HICON icon = IconOfSize(form->smallIcons, SmallIconSize(form->dpi));
    if (!icon)
        return;
    HICON previous = std::exchange(form->icons[1], icon);
    if (form->hwnd)
        ::SendMessageA(form->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    if (previous)
        ::DestroyIcon(previous);
}

}  // namespace platform::win32

namespace platform::backend {

Handle* CreateForm(TForm* form)
{
    win32::RegisterFormClass();
    auto* handle = new Handle {.form = form};
    handle->style = win32::FrameStyleBits({});
    handle->extendedStyle = WS_EX_CONTROLPARENT;
    handle->bounds = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    handle->dpi = ScreenDpi();
    if (!win32::MainForm())
        win32::SetMainForm(handle);
    return handle;
}

Handle* CreateControl(Kind kind, TControl* control, Handle* form)
{
    auto* handle = new Handle {.control = control, .kind = kind};
    handle->windowClass = "STATIC";
    handle->style = WS_CHILD | WS_VISIBLE | WS_GROUP;
    switch (kind) {
    case Kind::Label:
        // Sized to its text by the layer; it must never wrap.
        handle->style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        break;
    case Kind::Edit:
        handle->windowClass = "EDIT";
        handle->style |= WS_TABSTOP | ES_AUTOHSCROLL;
        handle->extendedStyle = WS_EX_CLIENTEDGE;
        break;
    case Kind::Button:
        handle->windowClass = "BUTTON";
        handle->style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    case Kind::RadioButton:
        handle->windowClass = "BUTTON";
        handle->style |= BS_AUTORADIOBUTTON;
        break;
    }
    handle->id = win32::nextControlId++;
    handle->parent = form;
    form->children.push_back(handle);
    if (form->hwnd)
        win32::MakeControl(handle, form->hwnd);
    return handle;
}

void Destroy(Handle* handle)
{
    if (win32::MainForm() == handle)
        win32::SetMainForm(nullptr);
    if (Handle* form = handle->parent) {
        std::erase(form->children, handle);
        if (form->firstFocus == handle)
            form->firstFocus = nullptr;
    }
    for (Handle* child : handle->children)
        child->parent = nullptr;
    if (handle->hwnd) {
        if (handle->original)
            ::SetWindowLongPtrA(handle->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(handle->original));
        ::SetWindowLongPtrA(handle->hwnd, GWLP_USERDATA, 0);
        ::DestroyWindow(handle->hwnd);
    }
    delete handle;
}

void SetBounds(Handle* handle, const TRect& bounds)
{
    if (handle->form) {
        handle->bounds.Width = bounds.Width;
        handle->bounds.Height = bounds.Height;
        if (handle->hwnd)
            win32::ResizeForm(handle);
        return;
    }
    handle->bounds = bounds;
    if (handle->hwnd)
        ::SetWindowPos(
            handle->hwnd, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetFont(Handle* handle, const TFont& font)
{
    handle->font = win32::FontOf(font);
    if (handle->hwnd)
        ::SendMessageA(handle->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(handle->font), TRUE);
}

void SetText(Handle* handle, const std::string& text)
{
    // An edit control shows a new text from its start by itself.
    if (handle->hwnd)
        ::SetWindowTextA(handle->hwnd, text.c_str());
    else
        handle->text = text;
}

std::string Text(Handle* handle)
{
    if (!handle->hwnd)
        return handle->text;
    const int length = ::GetWindowTextLengthA(handle->hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(handle->hwnd, text.data(), length + 1)));
    return text;
}

void SetChecked(Handle* handle, bool checked)
{
    if (handle->hwnd)
        ::SendMessageA(handle->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    else
        handle->checked = checked;
}

bool Checked(Handle* handle)
{
    return handle->hwnd ? ::SendMessageA(handle->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED : handle->checked;
}

void SetTabStop(Handle* handle, bool tabStop)
{
    const DWORD style = handle->hwnd ? static_cast<DWORD>(::GetWindowLongPtrA(handle->hwnd, GWL_STYLE)) : handle->style;
    win32::SetStyle(handle, tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP)));
}

void SetTabOrder(const std::vector<Handle*>& chain)
{
    // Dialog navigation follows z-order, and accessibility names a field
    // after the static control just before it: each control goes in tab
    // order, right after its label. A run of radio buttons is one group.
    if (chain.empty())
        return;
    std::vector<Handle*> order;
    for (Handle* handle : chain) {
        if (handle->label)
            order.push_back(handle->label);
        order.push_back(handle);
    }
    bool previousRadio = false;
    for (Handle* handle : order) {
        const bool radio = handle->kind == Kind::RadioButton;
        win32::SetStyle(handle,
            radio && previousRadio ? (handle->style & ~static_cast<DWORD>(WS_GROUP)) : (handle->style | WS_GROUP));
        previousRadio = radio;
    }
    Handle* form = chain.front()->parent;
    if (form && !form->hwnd) {
        // The rest keep their order, below the chain.
        std::vector<Handle*> children = order;
        for (Handle* child : form->children)
            if (std::ranges::find(order, child) == order.end())
                children.push_back(child);
        form->children = std::move(children);
        return;
    }
    HWND previous = HWND_TOP;
    for (Handle* handle : order) {
        ::SetWindowPos(handle->hwnd, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = handle->hwnd;
    }
}

void SetFocus(Handle* handle)
{
    Handle* form = handle->parent;
    if (!handle->hwnd) {
        // Given once the form shows.
        if (form)
            form->firstFocus = handle;
        return;
    }
    if (form)
        form->focus = handle->hwnd;
    ::SetFocus(handle->hwnd);
}

bool HasFocus(Handle* handle) { return handle->hwnd && ::GetFocus() == handle->hwnd; }

void SelectAll(Handle* handle)
{
    if (handle->hwnd)
        ::SendMessageA(handle->hwnd, EM_SETSEL, 0, -1);
}

namespace {

std::pair<DWORD, DWORD> Selection(Handle* handle)
{
    DWORD start = 0;
    DWORD end = 0;
    if (handle->hwnd)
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
    win32::SetStyle(form, win32::FrameStyleBits(style));
    if (form->hwnd)
        win32::ResizeForm(form);
}

void SetIcon(Handle* form, std::span<const unsigned char> group)
{
    // The icon group's directory picks the image that fits. The title bar
    // and the taskbar take the small icons drawn for them.
    if (group.empty())
        return;
    form->icons[0] = win32::IconOfSize(group, ::GetSystemMetrics(SM_CXICON));
    if (form->hwnd && form->icons[0])
        ::SendMessageA(form->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(form->icons[0]));
    const auto small = platform::FindResource(win32::kSmallIcon);
    form->smallIcons = small.empty() ? group : small;
    win32::SetSmallIcon(form);
}

void Show(Handle* form)
{
    if (HWND application = win32::ApplicationWindow(); application && form == win32::MainForm()) {
        // The application window carries the title on the taskbar.
        ::SetWindowTextA(application, Application->Title.c_str());
        ::ShowWindow(application, SW_SHOWNA);
    }
    if (!form->placed) {
        // The outer size is known before the window shows: place it first,
        // then make it where it stands.
        form->placed = true;
        events::Framed(form->form);
    }
    if (!form->hwnd)
        win32::MakeWindows(form);
    ::ShowWindow(form->hwnd, SW_SHOW);
    ::SetForegroundWindow(form->hwnd);
    if (Handle* first = std::exchange(form->firstFocus, nullptr); first && first->hwnd)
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

bool Visible(Handle* form) { return form->hwnd && ::IsWindowVisible(form->hwnd); }

TRect OuterRect(Handle* form)
{
    if (!form->hwnd) {
        const SIZE outer = win32::OuterSize(form);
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
