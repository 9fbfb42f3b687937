#include "form_controls.h"

#include <algorithm>
#include <utility>

namespace platform::win32 {

void AddControl(backend::Handle* form, backend::Handle* control) { form->asForm->children.push_back(control); }

void RemoveControl(backend::Handle* form, backend::Handle* control)
{
    std::erase(form->asForm->children, control);
    if (form->asForm->firstFocus == control)
        form->asForm->firstFocus = nullptr;
}

void StackControls(backend::Handle* form, const std::vector<backend::Handle*>& order)
{
    // The rest keep their order, below those.
    std::vector<backend::Handle*> children = order;
    for (backend::Handle* child : form->asForm->children)
        if (std::ranges::find(order, child) == order.end())
            children.push_back(child);
    form->asForm->children = std::move(children);
    if (!form->hwnd)
        return;
    HWND previous = HWND_TOP;
    for (backend::Handle* control : order) {
        ::SetWindowPos(control->hwnd, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->hwnd;
    }
}

void ForgetForm(backend::Handle* form)
{
    for (backend::Handle* child : form->asForm->children)
        child->asControl.parent = nullptr;
    delete std::exchange(form->asForm, nullptr);
}

}  // namespace platform::win32
