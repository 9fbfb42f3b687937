#pragma once

// The seam between the layer's test driver (testing.h) and one toolkit: each
// backend folder's simulated_user.cpp implements it with the toolkit's own
// event simulation. It knows handles, not the layer's classes.

#include "keys.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::backend {

struct Handle;

namespace testing {

// Starts the toolkit for tests (on Qt the offscreen platform, unless another
// is asked for). On the web, each input below waits while the harness
// outside the page (tests/web/suite.py) sends it as the browser's own.
void Start();
// Runs what is pending in the event loop, and returns.
void ProcessEvents();

// To the window that has the focus, else the active window.
void PressKey(TKey key, TShiftState shift);
void Type(const std::string& bytes);
// Inserts text at the caret of the focused field, as pasting would.
void Paste(const std::string& bytes);
// A click in the middle of the control; nothing for one not shown yet.
void Click(Handle* control, bool leftButton);
// Whether the control is the one that has the keyboard focus.
bool HasKeyboardFocus(Handle* control);
// What a screen reader announces as the control's name.
std::string AccessibleName(Handle* control);

struct MessageBoxSeen {
    std::string caption;
    // What a screen reader reads, and what the box shows.
    std::string text;
    std::string shown;
    bool stopIcon = false;
    std::vector<std::string> buttons;
    bool modal = false;
    // No wider than the screen's free area, and every character of the text
    // inside it, none cut off at an edge.
    bool fitsOnScreen = false;
};

// Runs `action`; each message box it opens is recorded and then closed with
// its first button, as a user would: while the action waits for it where a
// box blocks, once the action has returned where it does not (the web).
std::vector<MessageBoxSeen> WithMessageBoxes(const std::function<void()>& action);

}  // namespace testing

}  // namespace platform::backend
