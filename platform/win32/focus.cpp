#include "focus.h"

#include "window_registry.h"

namespace platform::win32 {

void NoteFocus(backend::Handle* form, backend::Handle* control)
{
    if (control->hwnd)
        form->asForm->focus = control->hwnd;
    else
        form->asForm->firstFocus = control;
}

void KeepFocus(backend::Handle* form)
{
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(form->hwnd, focus))
        form->asForm->focus = focus;
}

void RestoreFocus(backend::Handle* form)
{
    if (form->asForm->focus && ::IsWindowVisible(form->asForm->focus))
        GiveFocusBack(form->asForm->focus);
}

void GiveFocusBack(HWND focus)
{
    // Told apart from a focus the user moves: it keeps the field's selection.
    if (!focus || !::IsWindow(focus))
        return;
    backend::Handle* control = HandleOf(focus);
    if (control)
        control->asControl.restoring = true;
    ::SetFocus(focus);
    if (control)
        control->asControl.restoring = false;
}

}  // namespace platform::win32
