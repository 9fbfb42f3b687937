#include "events.h"

#include "forms.h"

// Friend of TForm: the layer's own callback into it.
struct FormEvents {
    static void Place(TForm* form) { form->Place(); }
    static void LayOut(TForm* form, int dpi) { form->LayOut(dpi); }
};

namespace platform::events {

namespace {

// Where a handler's error stops: it goes to the application's error report
// and never into the toolkit's frames.
template <class Action> void Dispatch(const Action& action) noexcept
{
    try {
        action();
    } catch (...) {
        try {
            Application->HandleException(std::current_exception());
        } catch (...) {
        }
    }
}

}  // namespace

void Clicked(TControl* control)
{
    Dispatch([&] {
        if (auto* button = dynamic_cast<TButton*>(control))
            button->Click();
        else if (auto* radio = dynamic_cast<TRadioButton*>(control); radio && radio->OnClick)
            radio->OnClick(radio);
    });
}

void Toggled(TControl* radio)
{
    // The toolkit changed the check itself (a click, an arrow key): setting the
    // same state through the layer keeps the group and its tab stops in step.
    Dispatch([&] {
        if (auto* button = dynamic_cast<TRadioButton*>(radio))
            button->SetChecked(button->Checked());
    });
}

void FocusReceived(TControl* control, TFocusCause cause)
{
    // A left click places the caret; a popup closing or the window coming
    // back to the front returns the focus to where it was, selection and all.
    Dispatch([&] {
        if (cause != TFocusCause::Other)
            return;
        if (auto* edit = dynamic_cast<TEdit*>(control))
            edit->SelectAll();
    });
}

bool KeyDown(TForm* form, TKey key, TShiftState shift)
{
    // There is no default button: Enter presses only a focused button.
    bool taken = false;
    Dispatch([&] {
        TButton* target = nullptr;
        if (key == TKey::Escape && shift.None())
            target = form->CancelButton();
        else if (key == TKey::Enter)
            target = dynamic_cast<TButton*>(form->ActiveControl());
        if (!target)
            return;
        taken = true;
        target->Click();
    });
    return taken;
}

void Framed(TForm* form)
{
    Dispatch([&] { FormEvents::Place(form); });
}

void DensityChanged(TForm* form, int dpi)
{
    Dispatch([&] { FormEvents::LayOut(form, dpi); });
}

void Closed(TForm* form)
{
    Dispatch([&] {
        if (form->OnClose)
            form->OnClose();
    });
}

}  // namespace platform::events
