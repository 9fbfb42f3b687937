// The Win32 application behind TApplication: start-up, the hidden window that
// stands for the program on the taskbar, screen, fonts and the loop.
#include "application.h"

#include "backend.h"
#include "events.h"
#include "window_registry.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

namespace platform::win32 {

namespace {

constexpr char kApplicationClass[] = "BrenvikQuilmeraApplication";
constexpr UINT kActivateMainForm = WM_APP + 1;

HWND applicationWindow = nullptr;
std::string applicationTitle;

// Activating the application window (its taskbar button, Alt+Tab) hands the
// activation on to the main form, or to the box it has open.
void ActivateMainForm()
{
    backend::Handle* main = MainForm();
    if (!main || !::IsWindowVisible(main->hwnd))
        return;
    HWND target = ::GetLastActivePopup(main->hwnd);
    ::SetActiveWindow(target && ::IsWindowEnabled(target) ? target : main->hwnd);
}

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            ::PostMessageA(hwnd, kActivateMainForm, 0, 0);
        return 0;
    case kActivateMainForm:
        ActivateMainForm();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_RESTORE) {
            ::DefWindowProcA(hwnd, message, wParam, lParam);
            if (backend::Handle* main = MainForm())
                ::ShowWindow(main->hwnd, SW_SHOW);
            ActivateMainForm();
            return 0;
        }
        break;
    case WM_CLOSE:  // the taskbar button's Close
        if (backend::Handle* main = MainForm(); main && main->hwnd)
            ::PostMessageA(main->hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Whether a taskbar shows the programs' buttons (not under Wine on X).
bool TaskbarShown()
{
    HWND tray = ::FindWindowA("Shell_TrayWnd", nullptr);
    return tray && ::IsWindowVisible(tray);
}

}  // namespace

HWND ApplicationWindow()
{
    // Made on first use, and only where a taskbar shows: without one (Wine
    // on X) the window would stand for nothing, and making a window there is
    // a round to the X server.
    static const bool taskbar = TaskbarShown();  // decided once, as the forms' owner is
    if (!applicationWindow && taskbar)
        // Zero-sized, off every screen and never activated for itself: it is
        // there for its taskbar button, its Alt+Tab entry and to own the forms.
        applicationWindow = ::CreateWindowExA(0, kApplicationClass, "",
            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
            ::GetSystemMetrics(SM_XVIRTUALSCREEN) - 100, ::GetSystemMetrics(SM_YVIRTUALSCREEN) - 100, 0, 0, nullptr,
            nullptr, ::GetModuleHandleA(nullptr), nullptr);
    return applicationWindow;
}

void ShowApplicationWindow()
{
    if (HWND application = ApplicationWindow()) {
        ::SetWindowTextA(application, applicationTitle.c_str());
        ::ShowWindow(application, SW_SHOWNA);
    }
}

// Minimising the main form minimises the application window in its place,
// so that its taskbar button, the one carrying the title, stays the only one.
// Without a taskbar (Wine on X, where the window manager iconifies) there
// is no application window, and a form minimises itself.
bool MinimizeApplication(HWND form)
{
    backend::Handle* main = MainForm();
    if (!applicationWindow || !main || main->hwnd != form || ::GetWindow(form, GW_OWNER) != applicationWindow)
        return false;
    ::ShowWindow(form, SW_HIDE);
    ::ShowWindow(applicationWindow, SW_MINIMIZE);
    return true;
}

WNDCLASSEXA ClassWithIcons(const char* name, WNDPROC procedure)
{
    WNDCLASSEXA windowClass {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hIcon = ::LoadIconA(windowClass.hInstance, "MAINICON");
    windowClass.hIconSm = static_cast<HICON>(::LoadImageA(windowClass.hInstance, kSmallIcon, IMAGE_ICON,
        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.lpszClassName = name;
    return windowClass;
}

void Dispatch(MSG& message)
{
    // Esc and Enter go to the layer first: the cancel button, a focused
    // button. Then the dialog keys; since no control has the id of IDOK or
    // IDCANCEL, Enter in a field and Esc with a modifier press nothing.
    HWND window = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    backend::Handle* form = HandleOf(window);
    if (form && !form->form)
        form = nullptr;
    if (form && (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)) {
        const TKey key = message.wParam == VK_ESCAPE ? TKey::Escape
            : message.wParam == VK_RETURN            ? TKey::Enter
                                                     : TKey::Other;
        const TShiftState shift {(::GetKeyState(VK_SHIFT) & 0x8000) != 0, (::GetKeyState(VK_CONTROL) & 0x8000) != 0,
            (::GetKeyState(VK_MENU) & 0x8000) != 0 || message.message == WM_SYSKEYDOWN};
        if (key != TKey::Other && events::KeyDown(form->form, key, shift))
            return;
    }
    if (form && ::IsDialogMessageA(window, &message))
        return;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}

}  // namespace platform::win32

namespace platform::backend {

void Initialize()
{
    static bool initialized = false;
    if (initialized)
        return;
    INITCOMMONCONTROLSEX controls {sizeof(controls), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);

    const WNDCLASSEXA windowClass = win32::ClassWithIcons(win32::kApplicationClass, win32::ApplicationProc);
    if (!::RegisterClassExA(&windowClass))
        throw std::runtime_error("brenvik-quilmera: cannot register its window class");
    initialized = true;
}

int ScreenDpi()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

// The application window carries the title on the taskbar; a message box
// reads as it shows; one layout serves every screen.
const Abilities& Toolkit()
{
    static constexpr Abilities win32 {.applicationTitle = true, .boxReading = Abilities::BoxReading::AsShown};
    return win32;
}

std::string LayoutVariant() { return {}; }

TRect PrimaryScreen() { return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}; }

void SetApplicationTitle(const std::string& title)
{
    win32::applicationTitle = title;
    if (win32::applicationWindow)
        ::SetWindowTextA(win32::applicationWindow, title.c_str());
}

void RunLoop()
{
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0)
        win32::Dispatch(message);
}

void QuitLoop() { ::PostQuitMessage(0); }

}  // namespace platform::backend
