// The error box: a system message box.

#include "backend.h"
#include "focus.h"

#include <string>

namespace platform::backend {

namespace {

// A message box breaks lines only between words, and cuts a longer word at
// its edge: long unbroken runs (a count of hundreds of digits) get a line
// break every so many characters.
std::string Breakable(const std::string& text)
{
    constexpr std::size_t kLine = 48;
    std::string out;
    std::size_t run = 0;
    for (char c : text) {
        run = c == ' ' ? 0 : run + 1;
        if (run > kLine) {
            out += "\r\n";
            run = 1;
        }
        out += c;
    }
    return out;
}

}  // namespace

void ShowErrorBox(const std::string& caption, const std::string&, const std::string& shown)
{
    // A message box reads and copies what it shows: the shown text alone.
    // The box disables its owner while it is open. Windows gives neither the
    // activation nor the focus back by itself afterwards.
    HWND active = ::GetActiveWindow();
    HWND focus = ::GetFocus();
    ::MessageBoxA(active, Breakable(shown).c_str(), caption.c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    if (active && ::IsWindow(active))
        ::SetActiveWindow(active);
    win32::GiveFocusBack(focus);
}

}  // namespace platform::backend
