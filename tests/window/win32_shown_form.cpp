// What the Win32 windows behind a form show, for the layout's rules.
#include "forms.h"
#include "handle.h"
#include "layout_rules.h"

#include <string>

ShownForm Shown(const TForm& form)
{
    ShownForm shown;
    HWND window = form.Handle()->hwnd;
    RECT client {};
    ::GetClientRect(window, &client);
    shown.client = {client.right, client.bottom};
    HDC dc = ::GetDC(window);
    for (TComponent* component : form.Components()) {
        auto* control = dynamic_cast<TControl*>(component);
        if (!control)
            continue;
        HWND hwnd = control->Handle()->hwnd;
        RECT bounds {};
        ::GetWindowRect(hwnd, &bounds);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
        const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(hwnd, WM_GETFONT, 0, 0)));
        TEXTMETRICA metrics {};
        ::GetTextMetricsA(dc, &metrics);
        ShownControl& shownControl = shown.controls.emplace_back(ShownControl {.name = control->Name,
            .bounds = {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top},
            .lineHeight = metrics.tmHeight});
        char className[16] = "";
        ::GetClassNameA(hwnd, className, sizeof(className));
        if (::lstrcmpiA(className, "Static") == 0) {
            shownControl.label = true;
            char text[256] = "";
            const int length = ::GetWindowTextA(hwnd, text, sizeof(text));
            SIZE size {};
            ::GetTextExtentPoint32A(dc, text, length, &size);
            shownControl.textWidth = size.cx;
        }
        ::SelectObject(dc, previous);
    }
    ::ReleaseDC(window, dc);
    return shown;
}
