/*
 * Keeps each window's handle in that window's own user data, so a lookup needs no table, and holds
 * the main form in one variable that the backend sets.
 */
#include "window_registry.h"

namespace platform::win32 {

namespace {

backend::Handle* mainForm = nullptr;

}  // namespace

void Register(HWND hwnd, backend::Handle* handle)
{
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(handle));
}

void Unregister(HWND hwnd) { ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0); }

backend::Handle* HandleOf(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    char name[64];
    // Another program's window may keep anything in its user data, so the root's class is checked
    // before the value is used as a pointer.
    if (!::GetClassNameA(::GetAncestor(hwnd, GA_ROOT), name, sizeof(name)) || lstrcmpA(name, kFormClass) != 0)
        return nullptr;
    return reinterpret_cast<backend::Handle*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

backend::Handle* FormOf(HWND hwnd) { return hwnd ? HandleOf(::GetAncestor(hwnd, GA_ROOT)) : nullptr; }

backend::Handle* MainForm() { return mainForm; }

}  // namespace platform::win32

void platform::backend::SetMainForm(Handle* form) { win32::mainForm = form; }
