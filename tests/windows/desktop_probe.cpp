// What the end-to-end test cannot read from X in Wine's virtual desktop,
// where every Windows window is drawn inside one X window. Positions are in
// desktop coordinates.
//   desktop_probe window TITLE     visible, iconic, client left top width height
//   desktop_probe minimize TITLE   the centre of the window's minimise box
//   desktop_probe focus TITLE      left top of the focused control in the client area
//   desktop_probe foreground       the title of the foreground window
//   desktop_probe taskbar          per program button: its centre, then the class
//                                  and title of the window it stands for
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

std::string Text(HWND hwnd)
{
    char text[256] = "";
    ::GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

std::string ClassOf(HWND hwnd)
{
    char name[256] = "";
    ::GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

void Centre(const RECT& rect) { std::printf("%ld %ld", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    HWND window = argc > 2 ? ::FindWindowA(nullptr, argv[2]) : nullptr;
    if (command == "foreground") {
        std::printf("%s\n", Text(::GetForegroundWindow()).c_str());
        return 0;
    }
    if (command == "taskbar") {
        // Wine's shell gives each button the window it stands for as its id;
        // the start button has none.
        HWND tray = ::FindWindowA("Shell_TrayWnd", nullptr);
        for (HWND button = tray ? ::GetWindow(tray, GW_CHILD) : nullptr; button;
             button = ::GetWindow(button, GW_HWNDNEXT)) {
            auto* standsFor = reinterpret_cast<HWND>(::GetWindowLongPtrA(button, GWLP_ID));
            if (!standsFor || !::IsWindowVisible(button))
                continue;
            RECT rect {};
            ::GetWindowRect(button, &rect);
            Centre(rect);
            std::printf("\t%s\t%s\n", ClassOf(standsFor).c_str(), Text(standsFor).c_str());
        }
        return 0;
    }
    if (!window)
        return 1;
    if (command == "window") {
        RECT client {};
        ::GetClientRect(window, &client);
        ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        std::printf("%d %d %ld %ld %ld %ld\n", ::IsWindowVisible(window) ? 1 : 0, ::IsIconic(window) ? 1 : 0,
            client.left, client.top, client.right - client.left, client.bottom - client.top);
    } else if (command == "minimize") {
        // Along the middle of the title bar, where the window itself says
        // its minimise box is.
        TITLEBARINFO info {};
        info.cbSize = sizeof(info);
        if (!::GetTitleBarInfo(window, &info))
            return 1;
        const LONG y = (info.rcTitleBar.top + info.rcTitleBar.bottom) / 2;
        RECT box {LONG_MAX, y, LONG_MIN, y};
        for (LONG x = info.rcTitleBar.left; x < info.rcTitleBar.right; ++x)
            if (::SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTMINBUTTON) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
            }
        if (box.left > box.right)
            return 1;
        Centre(box);
        std::printf("\n");
    } else if (command == "focus") {
        GUITHREADINFO info {};
        info.cbSize = sizeof(info);
        if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndFocus ||
            !::IsChild(window, info.hwndFocus)) {
            std::printf("none\n");
            return 0;
        }
        RECT rect {};
        ::GetWindowRect(info.hwndFocus, &rect);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        std::printf("%ld %ld\n", rect.left, rect.top);
    } else {
        return 2;
    }
    return 0;
}
