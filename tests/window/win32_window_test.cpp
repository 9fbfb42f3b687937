// The main window's Win32 side: its icons, and moving to screens of other
// densities, which Windows tells a per-monitor aware program with
// WM_DPICHANGED (Wine sends none itself).
#include "UnidadMenuPrincipal.h"
#include "handle.h"
#include "layout_rules.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace t = platform::testing;

namespace {

std::unique_ptr<TformMenuPrincipal> ShownMainWindow()
{
    Application->Title = "Brenvik Quilmera";
    std::unique_ptr<TformMenuPrincipal> form(new TformMenuPrincipal(Application));
    form->Show();
    t::ProcessEvents();
    return form;
}

HWND Window(const TForm& form) { return form.Handle()->hwnd; }

int IconWidth(HICON icon)
{
    ICONINFO info {};
    if (!icon || !::GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap {};
    ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    for (HBITMAP part : {info.hbmColor, info.hbmMask})
        if (part)
            ::DeleteObject(part);
    return bitmap.bmWidth;
}

int FontHeight(HWND hwnd)
{
    LOGFONTA font {};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(hwnd, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font.lfHeight;
}

// What the windows show, as the system has them.
struct Child {
    std::string text;
    RECT bounds;  // in the form's client area
    int fontHeight;
    bool visible;
    bool operator==(const Child& other) const
    {
        return text == other.text && ::EqualRect(&bounds, &other.bounds) && fontHeight == other.fontHeight &&
            visible == other.visible;
    }
};

struct Snapshot {
    SIZE client;
    std::vector<Child> children;
    HWND focus;
    bool operator==(const Snapshot& other) const
    {
        return client.cx == other.client.cx && client.cy == other.client.cy && children == other.children &&
            focus == other.focus;
    }
};

Snapshot Take(HWND form)
{
    Snapshot shot {};
    RECT client {};
    ::GetClientRect(form, &client);
    shot.client = {client.right, client.bottom};
    for (HWND child = ::GetWindow(form, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char text[256] = "";
        ::GetWindowTextA(child, text, sizeof(text));
        RECT bounds {};
        ::GetWindowRect(child, &bounds);
        ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
        shot.children.push_back({text, bounds, FontHeight(child), ::IsWindowVisible(child) != FALSE});
    }
    shot.focus = ::GetFocus();
    return shot;
}

// The form's outer rectangle once it has taken its place: under an X window
// manager, once the manager has answered, when the rectangle has stayed the
// same for a quarter of a second.
RECT SettledOuter(HWND form)
{
    RECT outer {};
    RECT last {};
    for (int same = 0, wait = 0; same < 5 && wait < 60; ++wait) {
        t::ProcessEvents();
        ::Sleep(50);
        ::GetWindowRect(form, &outer);
        same = ::EqualRect(&outer, &last) ? same + 1 : 0;
        last = outer;
    }
    return outer;
}

// Tells the form it now stands on a screen of `dpi`, with the window
// rectangle Windows would suggest: moved a little, scaled from `from`.
RECT ChangeDensity(HWND form, int from, int dpi)
{
    RECT outer {};
    ::GetWindowRect(form, &outer);
    RECT suggested {outer.left + 10, outer.top + 20, outer.left + 10 + MulDiv(outer.right - outer.left, dpi, from),
        outer.top + 20 + MulDiv(outer.bottom - outer.top, dpi, from)};
    ::SendMessageA(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    SettledOuter(form);
    return suggested;
}

// The window at `dpi`: the font scaled by the density, in every control, and
// the layout's rules.
void ExpectLaidOutFor(TformMenuPrincipal& form, int dpi)
{
    const int fontHeight = MulDiv(11, dpi, 96);
    EXPECT_EQ(form.Font().Height, fontHeight) << dpi;
    const ShownForm shown = Shown(form);
    EXPECT_EQ(form.ClientSize(), shown.client) << dpi;
    ExpectLayoutRules(shown, "TformMenuPrincipal", dpi);
    for (HWND child = ::GetWindow(Window(form), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        EXPECT_EQ(FontHeight(child), -fontHeight) << dpi;
}

// The main window is placed once it shows, in the middle of the screen by
// the frame it was given at the density it starts at.
void ExpectCentredByItsFrame()
{
    const auto form = ShownMainWindow();
    const RECT outer = SettledOuter(Window(*form));
    EXPECT_EQ(outer.left, (::GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (::GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
}

TEST(Placing, CentredOnTheScreenByItsFrame) { ExpectCentredByItsFrame(); }

// Close and minimize buttons, no maximize one, and a border that does not
// resize.
TEST(Frame, TheTitleBarClosesAndMinimizesOnly)
{
    const auto form = ShownMainWindow();
    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(Window(*form), GWL_STYLE));
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_NE(style & WS_SYSMENU, 0u);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u);
    EXPECT_EQ(style & WS_THICKFRAME, 0u);
}

// A paste keeps what a field keeps on every backend: a letter and its
// combining accent composed, one "?" for each character outside the code
// page, not the system's look-alike ("o" for "\u0151"), and nothing from a
// code 0 on. Ctrl+Z takes it back.
TEST(Paste, KeepsWhatEveryFieldKeepsAsOneUndoableStep)
{
    const auto form = ShownMainWindow();
    const std::u16string text(u"e\u0301a\u0151\U0001F600b\0zz", 10);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    ASSERT_TRUE(block);
    std::char_traits<char16_t>::copy(static_cast<char16_t*>(::GlobalLock(block)), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ASSERT_TRUE(::OpenClipboard(Window(*form)));
    ::EmptyClipboard();
    ASSERT_TRUE(::SetClipboardData(CF_UNICODETEXT, block));
    ::CloseClipboard();

    TEdit* source = form->txtTextoIntroducido;
    source->SetText("x");
    source->SetFocus();
    ::SendMessageA(source->Handle()->hwnd, EM_SETSEL, 1, 1);
    ::SendMessageA(source->Handle()->hwnd, WM_PASTE, 0, 0);
    EXPECT_EQ(source->Text(),
        "x\xE9"
        "a??b");
    ::SendMessageA(source->Handle()->hwnd, EM_UNDO, 0, 0);
    EXPECT_EQ(source->Text(), "x");
}

TEST(SmallIcon, TheWindowAndItsClassHaveTheSizeAskedForAtEachDensity)
{
    const auto form = ShownMainWindow();
    HWND hwnd = Window(*form);
    EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(::GetClassLongPtrA(hwnd, GCLP_HICONSM))), 16);
    EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(::GetClassLongPtrA(hwnd, GCLP_HICON))), 32);
    EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(::SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0))), 32);
    const std::pair<int, int> sizes[] = {{96, 16}, {144, 24}, {120, 20}, {96, 16}};
    int from = 96;
    for (const auto& [dpi, size] : sizes) {
        ChangeDensity(hwnd, from, dpi);
        from = dpi;
        EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(::SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0))), size) << dpi;
    }
}

TEST(Density, MovedToOtherScreensTheWindowIsLaidOutAsAStartThereWouldLayItOut)
{
    const auto form = ShownMainWindow();
    HWND hwnd = Window(*form);
    form->txtTextoIntroducido->SetText("Hola");
    form->txtNumSumar->SetText("7");
    t::Click(form->opRestar);
    form->txtNumSumar->SetFocus();
    t::ProcessEvents();
    const Snapshot start = Take(hwnd);
    ASSERT_EQ(start.children.size(), 10u);

    int from = 96;
    for (const int dpi : {144, 120, 96}) {
        const RECT suggested = ChangeDensity(hwnd, from, dpi);
        from = dpi;
        RECT outer {};
        ::GetWindowRect(hwnd, &outer);
        EXPECT_EQ(outer.left, suggested.left) << dpi;
        EXPECT_EQ(outer.top, suggested.top) << dpi;
        ExpectLaidOutFor(*form, dpi);
        const Snapshot now = Take(hwnd);
        ASSERT_EQ(now.children.size(), start.children.size()) << dpi;
        for (std::size_t i = 0; i < now.children.size(); ++i) {
            EXPECT_EQ(now.children[i].text, start.children[i].text) << dpi;
            EXPECT_TRUE(now.children[i].visible) << dpi;
        }
        EXPECT_EQ(now.focus, start.focus) << dpi;
        EXPECT_TRUE(form->opRestar->Checked()) << dpi;
    }
    EXPECT_TRUE(Take(hwnd) == start);
}

// The windows of this program that the taskbar has a button for. Wine's
// shell gives each button the window it stands for as its id.
std::vector<HWND> TaskbarButtons()
{
    std::vector<HWND> windows;
    HWND tray = ::FindWindowA("Shell_TrayWnd", nullptr);
    for (HWND button = tray ? ::GetWindow(tray, GW_CHILD) : nullptr; button;
         button = ::GetWindow(button, GW_HWNDNEXT)) {
        auto* window = reinterpret_cast<HWND>(::GetWindowLongPtrA(button, GWLP_ID));
        DWORD process = 0;
        if (::IsWindowVisible(button) && window && ::IsWindow(window) && ::GetWindowThreadProcessId(window, &process) &&
            process == ::GetCurrentProcessId())
            windows.push_back(window);
    }
    return windows;
}

HWND ButtonFor(HWND window)
{
    HWND tray = ::FindWindowA("Shell_TrayWnd", nullptr);
    for (HWND button = tray ? ::GetWindow(tray, GW_CHILD) : nullptr; button; button = ::GetWindow(button, GW_HWNDNEXT))
        if (reinterpret_cast<HWND>(::GetWindowLongPtrA(button, GWLP_ID)) == window)
            return button;
    return nullptr;
}

// The taskbar follows the windows on its own time: its buttons once they
// have stayed the same for a quarter of a second.
std::vector<HWND> SettledTaskbarButtons()
{
    std::vector<HWND> seen = TaskbarButtons();
    for (int same = 0, wait = 0; same < 5 && wait < 60; ++wait) {
        t::ProcessEvents();
        ::Sleep(50);
        std::vector<HWND> now = TaskbarButtons();
        same = now == seen ? same + 1 : 0;
        seen = std::move(now);
    }
    return seen;
}

std::string Title(HWND hwnd)
{
    char text[256] = "";
    ::GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

// A left click where a user would click, through the system's input.
void ClickAt(HWND hwnd)
{
    RECT rect {};
    ::GetWindowRect(hwnd, &rect);
    ::SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT inputs[2] {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

bool WaitFor(const std::function<bool()>& condition)
{
    for (int wait = 0; wait < 100 && !condition(); ++wait) {
        t::ProcessEvents();
        ::Sleep(20);
    }
    return condition();
}

std::vector<HWND> buttonsWhileBoxOpen;
int boxTicks = 0;

// Runs inside the error box's own loop: once the taskbar has had time to
// follow, notes its buttons and closes the box.
void CALLBACK LookWhileBoxOpen(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = ::FindWindowA("#32770", "Brenvik Quilmera");
    if (!box || !::IsWindowVisible(box) || ++boxTicks < 10)
        return;
    if (buttonsWhileBoxOpen.empty())
        buttonsWhileBoxOpen = TaskbarButtons();
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Where a taskbar shows (Wine's virtual desktop with its shell), the
// program stands on it as on Windows: one button, for the hidden
// application window that owns the main window and carries the title.
TEST(Taskbar, OneButtonForTheApplicationWindowThatRestoresTheWindowAsItWas)
{
    if (!::IsWindowVisible(::FindWindowA("Shell_TrayWnd", nullptr)))
        GTEST_SKIP() << "no taskbar here";
    const auto form = ShownMainWindow();
    HWND hwnd = Window(*form);
    HWND application = ::GetWindow(hwnd, GW_OWNER);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(Title(application), "Brenvik Quilmera");
    EXPECT_EQ(SettledTaskbarButtons(), std::vector<HWND> {application});

    // Minimised from the window, restored by the button.
    t::Click(form->txtNumSumar);
    ::SendMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(hwnd) || ::IsIconic(hwnd); }));
    EXPECT_EQ(SettledTaskbarButtons(), std::vector<HWND> {application});
    ClickAt(ButtonFor(application));
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(hwnd) && ::GetForegroundWindow() == hwnd; }));
    EXPECT_EQ(::GetFocus(), form->txtNumSumar->Handle()->hwnd);
    EXPECT_EQ(SettledTaskbarButtons(), std::vector<HWND> {application});

    // The error box adds no button, and the focus comes back after it.
    form->txtTextoIntroducido->SetText("abc");
    form->txtNumSumar->SetText("x");
    buttonsWhileBoxOpen.clear();
    boxTicks = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, LookWhileBoxOpen);
    t::Click(form->bCalcular);
    ::KillTimer(nullptr, timer);
    EXPECT_GE(boxTicks, 10);
    EXPECT_EQ(buttonsWhileBoxOpen, std::vector<HWND> {application});
    EXPECT_EQ(::GetForegroundWindow(), hwnd);
    EXPECT_EQ(::GetFocus(), form->bCalcular->Handle()->hwnd);
    EXPECT_EQ(SettledTaskbarButtons(), std::vector<HWND> {application});
}

// Run in programs started at 120 and at 144 dpi.
TEST(HighDensity, CentredOnTheScreenByItsFrame) { ExpectCentredByItsFrame(); }

// Run in programs started at 120 and at 144 dpi: away to a 96-dpi screen,
// the window is the designed one; back, it is what the start gave.
TEST(HighDensity, MovedToAStandardScreenAndBack)
{
    const int dpi = TestDpi();
    const auto form = ShownMainWindow();
    HWND hwnd = Window(*form);
    const Snapshot start = Take(hwnd);
    ChangeDensity(hwnd, dpi, 96);
    ExpectLaidOutFor(*form, 96);
    EXPECT_EQ(form->ClientSize(), (TSize {402, 142}));
    ChangeDensity(hwnd, 96, dpi);
    EXPECT_TRUE(Take(hwnd) == start);
}

}  // namespace
