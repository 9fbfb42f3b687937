#pragma once

// Drives the layer as a user would, for test programs. Each backend
// implements it with its toolkit's own event simulation.

#include "controls.h"
#include "keys.h"

#include <functional>
#include <string>
#include <vector>

class TForm;

namespace platform::testing {

// Starts the toolkit for tests (on Qt the offscreen platform, unless another
// is asked for).
void Start();
void ProcessEvents();

// To the control that has the focus in the active window.
void PressKey(TKey key, TShiftState shift = {});
void Type(const std::string& bytes);
// Inserts text at the caret of the focused field, as pasting would.
void Paste(const std::string& bytes);
void Click(TControl* control, bool leftButton = true);
TWinControl* FocusedControl(TForm* form);
// What a screen reader announces as the control's name.
std::string AccessibleName(TControl* control);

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
// its first button, as a user would.
std::vector<MessageBoxSeen> WithMessageBoxes(const std::function<void()>& action);

}  // namespace platform::testing
