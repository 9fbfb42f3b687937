// A key seen by the focused control's window: as a key message, or as the
// dialog manager's question whether the control wants it (WM_GETDLGCODE),
// which only a key the form did not take comes to.
#include "focused_key.h"

#include <windows.h>

namespace {

WNDPROC previous = nullptr;
WPARAM watched = 0;
bool seen = false;

bool IsWatchedKey(UINT message, WPARAM key)
{
    return (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && key == watched;
}

LRESULT CALLBACK Watch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsWatchedKey(message, wParam))
        seen = true;
    if (const auto* asked = reinterpret_cast<const MSG*>(lParam); message == WM_GETDLGCODE && asked)
        seen |= IsWatchedKey(asked->message, asked->wParam);
    return ::CallWindowProcA(previous, hwnd, message, wParam, lParam);
}

}  // namespace

bool FocusedControlGot(TKey key, const std::function<void()>& press)
{
    HWND focused = ::GetFocus();
    watched = key == TKey::Escape ? VK_ESCAPE : VK_RETURN;
    seen = false;
    if (focused)
        previous =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(focused, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watch)));
    press();
    if (focused)
        ::SetWindowLongPtrA(focused, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    return seen;
}
