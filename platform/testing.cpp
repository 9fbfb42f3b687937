#include "testing.h"

#include "forms.h"

namespace platform::testing {

TWinControl* FocusedControl(TForm* form)
{
    for (TComponent* component : form->Components())
        if (auto* control = dynamic_cast<TWinControl*>(component);
            control && backend::testing::HasKeyboardFocus(control->Handle()))
            return control;
    return nullptr;
}

}  // namespace platform::testing
