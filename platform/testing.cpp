// The test driver's part that is the same on every toolkit: controls reach
// the backend as their handles.
#include "testing.h"

#include "backend_testing.h"
#include "forms.h"

namespace platform::testing {

namespace seam = backend::testing;

void Start() { seam::Start(); }

void ProcessEvents() { seam::ProcessEvents(); }

void PressKey(TKey key, TShiftState shift) { seam::PressKey(key, shift); }

void Type(const std::string& bytes) { seam::Type(bytes); }

void Paste(const std::string& bytes) { seam::Paste(bytes); }

void Click(TControl* control, bool leftButton) { seam::Click(control->Handle(), leftButton); }

TWinControl* FocusedControl(TForm* form)
{
    for (TComponent* component : form->Components())
        if (auto* control = dynamic_cast<TWinControl*>(component); control && seam::HasKeyboardFocus(control->Handle()))
            return control;
    return nullptr;
}

std::string AccessibleName(TControl* control) { return seam::AccessibleName(control->Handle()); }

std::vector<MessageBoxSeen> WithMessageBoxes(const std::function<void()>& action)
{
    return seam::WithMessageBoxes(action);
}

}  // namespace platform::testing
