#pragma once

// Drives the layer as a user would, for test programs: the toolkit's own
// event simulation (backend_testing.h), and the few steps that take the
// layer's controls instead of their handles.

#include "backend.h"
#include "backend_testing.h"
#include "controls.h"

#include <string>

class TForm;

namespace platform::testing {

// What the toolkit can do, for the cases that differ.
using backend::Abilities;
using backend::Toolkit;

using backend::testing::MessageBoxSeen;
using backend::testing::Paste;
using backend::testing::ProcessEvents;
using backend::testing::Start;
using backend::testing::Type;
using backend::testing::WithMessageBoxes;

inline void PressKey(TKey key, TShiftState shift = {}) { backend::testing::PressKey(key, shift); }
inline void Click(TControl* control, bool leftButton = true) { backend::testing::Click(control->Handle(), leftButton); }
inline std::string AccessibleName(TControl* control) { return backend::testing::AccessibleName(control->Handle()); }
// The form's control that has the keyboard focus, or null.
TWinControl* FocusedControl(TForm* form);

}  // namespace platform::testing
