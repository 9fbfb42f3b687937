// The layer's controls on Win32, and what forms and controls share: bounds,
// font, text, style. Until a form is first shown its windows do not exist
// yet: what is set is kept in the handle, and the windows are made from it
// in one step.
#include "widgets.h"

#include "backend.h"
#include "code_page.h"
#include "events.h"
#include "focus.h"
#include "fonts.h"
#include "form_controls.h"
#include "window_registry.h"

#include <algorithm>
#include <utility>

namespace platform::win32 {

namespace {

// Clear of IDOK (1) and IDCANCEL (2), which the dialog keys press by id.
constexpr int kFirstControlId = 100;

int nextControlId = kFirstControlId;

// Every kind of control, once: its window, whether it takes the focus, whether
// a click may change its check, and what a new window of it is told.
struct WindowKind {
    backend::Kind kind;
    const char* windowClass;
    DWORD style;
    DWORD extendedStyle;
    bool takesFocus;
    bool toggles;
    UINT setUp;  // a message sent with no arguments, or 0
};

constexpr WindowKind kWindowKinds[] = {
    {backend::Kind::Form, nullptr, 0, 0, false, false, 0},  // made by form_window
    // Sized to its text by the layer; it must never wrap.
    {backend::Kind::Label, "STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, false, false, 0},
    // No limit beyond the system's own.
    {backend::Kind::Edit, "EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, true, false, EM_SETLIMITTEXT},
    {backend::Kind::Button, "BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, true, false, 0},
    {backend::Kind::RadioButton, "BUTTON", BS_AUTORADIOBUTTON, 0, true, true, 0},
};

static_assert(backend::OneRowPerKind(kWindowKinds), "a row for each Kind, in its order");

const WindowKind& WindowKindOf(backend::Kind kind) { return kWindowKinds[static_cast<std::size_t>(kind)]; }

// The radio buttons of its group; itself alone when it has none.
std::vector<backend::Handle*> GroupOf(backend::Handle* radio)
{
    return radio->asControl.group ? *radio->asControl.group : std::vector {radio};
}

// The clipboard's text as a field keeps it (code_page::FieldText), in place
// of the selection as one step that Ctrl+Z takes back. The system's own
// conversion to the code page maps a character it lacks to a look-alike
// ("\u0151" to "o"), which the other backends would read as "?".
// A letter and its combining accent as the one character the code page may
// have ("e" and U+0301 as "\xE9"), as the other backends compose them.
std::u16string Composed(std::u16string_view text)
{
    if (!code_page::MayBeDecomposed(text))
        return std::u16string(text);
    const auto* from = reinterpret_cast<LPCWSTR>(text.data());
    const int length = ::FoldStringW(MAP_PRECOMPOSED, from, static_cast<int>(text.size()), nullptr, 0);
    std::u16string composed(static_cast<std::size_t>(std::max(length, 0)), u'\0');
    if (length <= 0 ||
        ::FoldStringW(MAP_PRECOMPOSED, from, static_cast<int>(text.size()), reinterpret_cast<LPWSTR>(composed.data()),
            length) != length)
        return std::u16string(text);
    return composed;
}

void PasteKept(HWND field)
{
    if (!::OpenClipboard(field))
        return;
    std::string kept;
    bool any = false;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT))
        if (const auto* units = static_cast<const char16_t*>(::GlobalLock(data))) {
            kept = code_page::FieldText(Composed({units, ::GlobalSize(data) / sizeof(char16_t)}));
            any = true;
            ::GlobalUnlock(data);
        }
    ::CloseClipboard();
    if (any)
        ::SendMessageA(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept.c_str()));
}

// Wraps a control's own procedure to tell the layer how it got the focus,
// to paste as a field keeps text, and takes the notifications its form
// hands back to it.
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    backend::Handle* control = HandleOf(hwnd);
    if (!control)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    const WNDPROC original = control->asControl.original;
    switch (message) {
    case kReflectedCommand:
        if (HIWORD(wParam) == BN_CLICKED)
            Clicked(control);
        return 0;
    case WM_PASTE:
        if (control->kind != backend::Kind::Edit)
            break;
        PasteKept(hwnd);
        return 0;
    case WM_LBUTTONDOWN: {
        control->asControl.clicking = true;
        const LRESULT result = ::CallWindowProcA(original, hwnd, message, wParam, lParam);
        control->asControl.clicking = false;
        return result;
    }
    case WM_SETFOCUS: {
        const LRESULT result = ::CallWindowProcA(original, hwnd, message, wParam, lParam);
        if (backend::Handle* form = FormOf(hwnd))
            NoteFocus(form, control);
        events::FocusReceived(control->control,
            control->asControl.clicking        ? TFocusCause::LeftClick
                : control->asControl.restoring ? TFocusCause::Activation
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
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control->asControl.id)), ::GetModuleHandleA(nullptr), nullptr);
    Register(control->hwnd, control);
    if (control->font)
        ::SendMessageA(control->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(control->font), FALSE);
    if (control->setUp)
        ::SendMessageA(control->hwnd, control->setUp, 0, 0);
    if (control->asControl.checked)
        ::SendMessageA(control->hwnd, BM_SETCHECK, BST_CHECKED, 0);
    if (control->procedure)
        control->asControl.original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(control->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control->procedure)));
}

void SetStyle(backend::Handle* handle, DWORD style)
{
    handle->style = style;
    if (handle->hwnd)
        ::SetWindowLongPtrA(handle->hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
}

std::string WindowText(HWND hwnd)
{
    const int length = ::GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(hwnd, text.data(), length + 1)));
    return text;
}

void Clicked(backend::Handle* control)
{
    // An automatic radio button reports every click, a click on the checked
    // one too: Toggled goes to those whose check this one changed.
    std::vector<TControl*> toggled;
    if (WindowKindOf(control->kind).toggles)
        for (backend::Handle* each : GroupOf(control))
            if (const bool checked = backend::Checked(each); checked != each->asControl.checked) {
                each->asControl.checked = checked;
                toggled.push_back(each->control);
            }
    for (TControl* each : toggled)
        events::Toggled(each);
    events::Clicked(control->control);
}

}  // namespace platform::win32

namespace platform::backend {

Handle* CreateControl(Kind kind, TControl* control, Handle* form)
{
    const win32::WindowKind& face = win32::WindowKindOf(kind);
    auto* handle = new Handle {.control = control, .kind = kind};
    handle->windowClass = face.windowClass;
    handle->style = WS_CHILD | WS_VISIBLE | WS_GROUP | face.style;
    handle->extendedStyle = face.extendedStyle;
    handle->setUp = face.setUp;
    // Nothing to report of a control that takes no focus.
    handle->procedure = face.takesFocus ? win32::ControlProc : nullptr;
    handle->asControl.id = win32::nextControlId++;
    handle->asControl.parent = form;
    // Below those before it; its window is made now if the form's is.
    win32::AddControl(form, handle);
    if (form->hwnd)
        win32::MakeControl(handle, form->hwnd);
    return handle;
}

void Destroy(Handle* handle)
{
    if (const auto& group = handle->asControl.group)
        std::erase(*group, handle);
    if (Handle* form = handle->asControl.parent)
        win32::RemoveControl(form, handle);
    if (handle->kind == Kind::Form)
        win32::ForgetForm(handle);
    if (handle->hwnd) {
        if (handle->asControl.original)
            ::SetWindowLongPtrA(handle->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(handle->asControl.original));
        win32::Unregister(handle->hwnd);
        ::DestroyWindow(handle->hwnd);
    }
    delete handle;
}

void SetBounds(Handle* handle, const TRect& bounds)
{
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

std::string Text(Handle* handle) { return handle->hwnd ? win32::WindowText(handle->hwnd) : handle->text; }

void SetChecked(Handle* handle, bool checked)
{
    // A message sets one button's check only: the group's others are cleared
    // here, as a click clears them.
    for (Handle* each : win32::GroupOf(handle))
        if (each == handle || checked) {
            const bool mark = each == handle && checked;
            each->asControl.checked = mark;
            if (each->hwnd)
                ::SendMessageA(each->hwnd, BM_SETCHECK, mark ? BST_CHECKED : BST_UNCHECKED, 0);
        }
}

bool Checked(Handle* handle)
{
    return handle->hwnd ? ::SendMessageA(handle->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED : handle->asControl.checked;
}

void SetTabStop(Handle* handle, bool tabStop)
{
    const DWORD style = handle->hwnd ? static_cast<DWORD>(::GetWindowLongPtrA(handle->hwnd, GWL_STYLE)) : handle->style;
    win32::SetStyle(handle, tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP)));
}

void SetRadioGroup(const std::vector<Handle*>& group)
{
    // The dialog manager's group (SetTabOrder gives it its WS_GROUP) checks
    // on clicks and arrow keys; the list is for SetChecked and Toggled.
    const auto members = std::make_shared<std::vector<Handle*>>(group);
    for (Handle* handle : group)
        handle->asControl.group = members;
}

void SetTabOrder(const std::vector<Handle*>& chain)
{
    // Dialog navigation follows z-order, and accessibility names a field
    // after the static control just before it: each control goes in tab
    // order, right after its label. A group's radio buttons, side by side,
    // are one dialog group: only the first of them starts one.
    if (chain.empty())
        return;
    std::vector<Handle*> order;
    for (Handle* handle : chain) {
        if (handle->asControl.label)
            order.push_back(handle->asControl.label);
        order.push_back(handle);
    }
    const std::vector<Handle*>* previousGroup = nullptr;
    for (Handle* handle : order) {
        const std::vector<Handle*>* group = handle->asControl.group.get();
        win32::SetStyle(handle,
            group && group == previousGroup ? (handle->style & ~static_cast<DWORD>(WS_GROUP))
                                            : (handle->style | WS_GROUP));
        previousGroup = group;
    }
    if (Handle* form = chain.front()->asControl.parent)
        win32::StackControls(form, order);
}

void SetFocus(Handle* handle)
{
    // Before the form shows, given once it does.
    if (Handle* form = handle->asControl.parent)
        win32::NoteFocus(form, handle);
    if (handle->hwnd)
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

int SelectionStart(Handle* handle)
{
    return handle->kind == Kind::Edit ? static_cast<int>(Selection(handle).first) : 0;
}

void SetLabelFor(Handle* label, Handle* control)
{
    if (control)
        control->asControl.label = label;
}

}  // namespace platform::backend
