// Drives the Win32 backend as a user would: input messages posted to the
// focused window go through the same loop code as the program's own.
#include "backend_testing.h"

#include "application.h"
#include "backend.h"
#include "handle.h"
#include "widgets.h"

#include <oleacc.h>

namespace platform::backend::testing {

using win32::WindowText;

namespace {

UINT VirtualKey(TKey key)
{
    switch (key) {
    case TKey::Tab:
        return VK_TAB;
    case TKey::Enter:
        return VK_RETURN;
    case TKey::Escape:
        return VK_ESCAPE;
    case TKey::Space:
        return VK_SPACE;
    case TKey::Left:
        return VK_LEFT;
    case TKey::Right:
        return VK_RIGHT;
    case TKey::Up:
        return VK_UP;
    case TKey::Down:
        return VK_DOWN;
    default:
        return 0;
    }
}

HWND Target()
{
    if (HWND focus = ::GetFocus())
        return focus;
    return ::GetActiveWindow();
}

}  // namespace

void Start()
{
    ::CoInitialize(nullptr);
    Initialize();
}

void ProcessEvents()
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            break;
        win32::Dispatch(message);
    }
}

void PressKey(TKey key, TShiftState shift)
{
    // The modifiers as the thread's keyboard state, which the dialog keys
    // and the layer read; the key itself as the input messages.
    BYTE saved[256];
    ::GetKeyboardState(saved);
    BYTE state[256];
    std::copy(std::begin(saved), std::end(saved), state);
    state[VK_SHIFT] = shift.Shift ? 0x80 : 0;
    state[VK_CONTROL] = shift.Ctrl ? 0x80 : 0;
    state[VK_MENU] = shift.Alt ? 0x80 : 0;
    ::SetKeyboardState(state);

    const UINT vk = VirtualKey(key);
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM alt = shift.Alt ? (1 << 29) : 0;
    HWND target = Target();
    ::PostMessageA(target, shift.Alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1 | scan | alt);
    ::PostMessageA(target, shift.Alt ? WM_SYSKEYUP : WM_KEYUP, vk, 1 | scan | alt | (3u << 30));
    ProcessEvents();
    ::SetKeyboardState(saved);
}

namespace {

bool UnderWine() { return ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

}  // namespace

void Type(const std::string& bytes)
{
    // WM_CHAR through the "A" entry point: the code page maps each byte.
    // Wine's edit control drops a typed DEL (0x7F), which Windows' own puts
    // in as a character; under Wine that code goes in as the control would
    // put it.
    static const bool wine = UnderWine();
    for (const char byte : bytes) {
        if (byte == '\x7F' && wine) {
            ProcessEvents();
            ::SendMessageA(Target(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\x7F"));
        } else {
            ::PostMessageA(Target(), WM_CHAR, static_cast<unsigned char>(byte), 1);
        }
    }
    ProcessEvents();
}

void Paste(const std::string& bytes)
{
    ::SendMessageA(::GetFocus(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(bytes.c_str()));
    ProcessEvents();
}

void Click(Handle* control, bool leftButton)
{
    HWND hwnd = control->hwnd;
    if (!hwnd)
        return;  // not shown yet: nothing to click
    RECT rect {};
    ::GetClientRect(hwnd, &rect);
    const LPARAM centre = MAKELPARAM(rect.right / 2, rect.bottom / 2);
    if (leftButton) {
        ::PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, centre);
        ::PostMessageA(hwnd, WM_LBUTTONUP, 0, centre);
    } else {
        // No release: that would open the field's context menu.
        ::PostMessageA(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, centre);
    }
    ProcessEvents();
}

bool HasKeyboardFocus(Handle* control) { return control->hwnd && control->hwnd == ::GetFocus(); }

namespace {

bool IsClass(HWND hwnd, const char* name)
{
    char found[32];
    return ::GetClassNameA(hwnd, found, sizeof(found)) && lstrcmpiA(found, name) == 0;
}

// The name Windows' standard accessibility gives a control: a button its own
// caption, an edit field the text of the static control just before it in
// z-order.
std::string StandardName(HWND hwnd)
{
    if (!IsClass(hwnd, "Edit"))
        return WindowText(hwnd);
    HWND previous = ::GetWindow(hwnd, GW_HWNDPREV);
    return previous && IsClass(previous, "Static") ? WindowText(previous) : std::string();
}

}  // namespace

std::string AccessibleName(Handle* control)
{
    // Wine's oleacc gives no IAccessible for the standard controls; there the
    // rule it stands for is applied to the windows as they are.
    HWND hwnd = control->hwnd;
    if (!hwnd)
        return {};
    IAccessible* accessible = nullptr;
    if (FAILED(
            ::AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&accessible))))
        return StandardName(hwnd);
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result;
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name) {
        const int size = ::WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
        result.assign(static_cast<std::size_t>(std::max(size, 1)), '\0');
        ::WideCharToMultiByte(CP_ACP, 0, name, -1, result.data(), size, nullptr, nullptr);
        result.resize(result.find('\0'));
        ::SysFreeString(name);
    }
    accessible->Release();
    return result;
}

namespace {

std::vector<MessageBoxSeen>* seenBoxes = nullptr;

struct BoxParts {
    std::vector<HWND> buttons;
    HICON icon = nullptr;
};

BOOL CALLBACK CollectPart(HWND hwnd, LPARAM parts)
{
    auto* found = reinterpret_cast<BoxParts*>(parts);
    if (IsClass(hwnd, "Button") && ::IsWindowVisible(hwnd))
        found->buttons.push_back(hwnd);
    else if (IsClass(hwnd, "Static") && (::GetWindowLongPtrA(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        found->icon = reinterpret_cast<HICON>(::SendMessageA(hwnd, STM_GETICON, 0, 0));
    return TRUE;
}

// Whether two icons show the same picture.
bool SameIcon(HICON a, HICON b)
{
    ICONINFO infoA {};
    ICONINFO infoB {};
    if (!a || !b || !::GetIconInfo(a, &infoA) || !::GetIconInfo(b, &infoB))
        return false;
    auto bits = [](HBITMAP bitmap) {
        BITMAP header {};
        ::GetObjectA(bitmap, sizeof(header), &header);
        std::vector<char> data(static_cast<std::size_t>(header.bmWidthBytes) * header.bmHeight);
        ::GetBitmapBits(bitmap, static_cast<LONG>(data.size()), data.data());
        return data;
    };
    const bool same = bits(infoA.hbmMask) == bits(infoB.hbmMask) &&
        (!infoA.hbmColor || !infoB.hbmColor || bits(infoA.hbmColor) == bits(infoB.hbmColor));
    for (HBITMAP bitmap : {infoA.hbmMask, infoA.hbmColor, infoB.hbmMask, infoB.hbmColor})
        if (bitmap)
            ::DeleteObject(bitmap);
    return same;
}

// The box inside the work area, and its text, laid out as a static control
// with word breaks lays it out, inside the control.
bool FitsOnScreen(HWND box, HWND message)
{
    RECT work {};
    RECT outer {};
    RECT client {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (!message || !::GetWindowRect(box, &outer) || !::GetClientRect(message, &client))
        return false;
    const std::string text = WindowText(message);
    RECT needed = client;
    HDC dc = ::GetDC(message);
    const HGDIOBJ font = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(message, WM_GETFONT, 0, 0)));
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &needed,
        DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
    ::SelectObject(dc, font);
    ::ReleaseDC(message, dc);
    return outer.right - outer.left <= work.right - work.left && needed.right - needed.left <= client.right &&
        needed.bottom - needed.top <= client.bottom;
}

BOOL CALLBACK FindBox(HWND hwnd, LPARAM found)
{
    if (::IsWindowVisible(hwnd) && IsClass(hwnd, "#32770")) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Runs inside the box's own modal loop.
void CALLBACK WatchForBox(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box || !seenBoxes)
        return;
    MessageBoxSeen entry;
    entry.caption = WindowText(box);
    // The message's static control, without the line breaks the box adds.
    entry.text = WindowText(::GetDlgItem(box, 0xFFFF));
    for (std::size_t at = entry.text.find("\r\n"); at != std::string::npos; at = entry.text.find("\r\n", at))
        entry.text.erase(at, 2);
    entry.shown = entry.text;
    BoxParts parts;
    ::EnumChildWindows(box, CollectPart, reinterpret_cast<LPARAM>(&parts));
    entry.stopIcon = SameIcon(parts.icon, ::LoadIconA(nullptr, IDI_HAND));
    for (HWND button : parts.buttons)
        entry.buttons.push_back(WindowText(button));
    // Modal: the window it belongs to takes no input while it is open.
    HWND owner = ::GetWindow(box, GW_OWNER);
    entry.modal = owner && !::IsWindowEnabled(owner);
    entry.fitsOnScreen = FitsOnScreen(box, ::GetDlgItem(box, 0xFFFF));
    seenBoxes->push_back(entry);
    if (!parts.buttons.empty())
        ::SendMessageA(parts.buttons.front(), BM_CLICK, 0, 0);
}

}  // namespace

std::vector<MessageBoxSeen> WithMessageBoxes(const std::function<void()>& action)
{
    std::vector<MessageBoxSeen> seen;
    seenBoxes = &seen;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, WatchForBox);
    action();
    ProcessEvents();
    ::KillTimer(nullptr, timer);
    seenBoxes = nullptr;
    return seen;
}

}  // namespace platform::backend::testing
