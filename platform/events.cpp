#include "events.h"

#include "forms.h"

#include <functional>

// Friend of TForm: the layer's own callbacks into it.
struct FormEvents {
    static void Place(TForm* form) { form->Place(); }
    static bool Placed(const TForm* form) { return form->placed_; }
    static void UpdateRadioTabStops(TForm* form) { form->UpdateRadioTabStops(); }
};

namespace platform::events {

namespace {

// Where a handler's error stops: it goes to the application's error report
// and never into the toolkit's frames.
void Dispatch(const std::function<void()>& action)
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
    Dispatch([&] { FormEvents::UpdateRadioTabStops(radio->Parent()); });
}

void FocusReceived(TWinControl* control, TFocusCause cause)
{
    // A left click places the caret; a popup closing gives the focus back.
    if (cause == TFocusCause::LeftClick || cause == TFocusCause::Popup)
        return;
    if (auto* edit = dynamic_cast<TEdit*>(control))
        Dispatch([&] { edit->SelectAll(); });
}

bool KeyDown(TForm* form, TKey key, TShiftState shift)
{
    TButton* target = nullptr;
    if (key == TKey::Escape && shift.None())
        target = form->CancelButton();
    else if (key == TKey::Enter) {
        target = dynamic_cast<TButton*>(form->ActiveControl());
        if (!target)
            target = form->DefaultButton();
    }
    if (!target)
        return false;
    Dispatch([&] { target->Click(); });
    return true;
}

void Framed(TForm* form)
{
    Dispatch([&] {
        if (!FormEvents::Placed(form))
            FormEvents::Place(form);
    });
}

void Closed(TForm* form)
{
    Dispatch([&] {
        if (form->OnClose)
            form->OnClose();
    });
}

}  // namespace platform::events
