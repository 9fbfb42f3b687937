#include "events.h"

#include "forms.h"

// Friend of TForm: the layer's own callback into it.
struct FormEvents {
    static void Place(TForm* form) { form->Place(); }
    static void LayOut(TForm* form, int dpi) { form->LayOut(dpi); }
    static void LayOutAgain(TForm* form) { form->LayOut(form->dpi_); }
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
    Dispatch([&] { control->Click(); });
}

void Toggled(TControl* control)
{
    Dispatch([&] { control->Toggled(); });
}

void FocusReceived(TControl* control, TFocusCause cause)
{
    Dispatch([&] { control->Entered(cause); });
}

bool KeyDown(TForm* form, TKey key, TShiftState shift)
{
    // There is no default button: Enter presses only a focused button.
    bool taken = false;
    Dispatch([&] {
        TControl* target = nullptr;
        if (key == TKey::Escape && shift.None())
            target = form->CancelButton();
        else if (TWinControl* active = form->ActiveControl(); key == TKey::Enter && active && active->TakesEnter())
            target = active;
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

void LayoutChanged(TForm* form)
{
    Dispatch([&] { FormEvents::LayOutAgain(form); });
}

void Closed(TForm* form)
{
    Dispatch([&] {
        if (form->OnClose)
            form->OnClose();
    });
}

}  // namespace platform::events
