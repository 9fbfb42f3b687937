#pragma once

// Drives the layer as a user would, for test programs, through each
// toolkit's own event simulation (backend_testing.h).

#include "backend_testing.h"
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

using backend::testing::MessageBoxSeen;

// Runs `action`; each message box it opens is recorded and then closed with
// its first button, as a user would.
std::vector<MessageBoxSeen> WithMessageBoxes(const std::function<void()>& action);

}  // namespace platform::testing
