// Densities as a per-monitor aware program sees them. The functions that
// take a density came with Windows 10 (1607); where they are missing the
// program is aware of the system's density only, and that one is used.
#include "density.h"

namespace platform::win32 {

namespace {

template <class Function> Function* User32(const char* name)
{
    static const HMODULE user32 = ::GetModuleHandleA("user32.dll");
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

}  // namespace

int SmallIconSize(int dpi)
{
    static const auto metric = User32<int WINAPI(int, UINT)>("GetSystemMetricsForDpi");
    return metric ? metric(SM_CXSMICON, static_cast<UINT>(dpi)) : ::GetSystemMetrics(SM_CXSMICON);
}

SIZE OuterSize(const backend::Handle* form, int dpi)
{
    static const auto adjust = User32<BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    // Once made, the window's own styles: the system adds some of its own.
    const DWORD style = form->hwnd ? static_cast<DWORD>(::GetWindowLongPtrA(form->hwnd, GWL_STYLE)) : form->style;
    const DWORD extendedStyle =
        form->hwnd ? static_cast<DWORD>(::GetWindowLongPtrA(form->hwnd, GWL_EXSTYLE)) : form->extendedStyle;
    RECT rect {0, 0, form->bounds.Width, form->bounds.Height};
    if (!adjust || !adjust(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dpi)))
        ::AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace platform::win32
