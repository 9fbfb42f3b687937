#include "controls.h"

#include "backend.h"

#include <algorithm>

namespace backend = platform::backend;

TControl::TControl(TComponent* AOwner, ControlParent* parent, backend::Handle* handle)
    : TComponent(AOwner), parent_(parent), handle_(handle)
{
}

TControl::~TControl() { backend::Destroy(handle_); }

void TControl::SetBounds(const TRect& bounds)
{
    bounds_ = bounds;
    backend::SetBounds(handle_, bounds);
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    backend::SetFont(handle_, font);
    Changed();
}

std::string TControl::Caption() const
{
    // Native windows hold zero-terminated texts; a pasted code 0 ends it.
    std::string text = backend::Text(handle_);
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

void TControl::SetCaption(const std::string& caption)
{
    // Native windows take zero-terminated texts.
    backend::SetText(handle_, caption.substr(0, caption.find('\0')));
    Changed();
}

void TWinControl::SetTabStop(bool tabStop)
{
    tabStop_ = tabStop;
    backend::SetTabStop(Handle(), tabStop);
}

bool TWinControl::Focused() const { return backend::HasFocus(Handle()); }

void TWinControl::SetFocus() { backend::SetFocus(Handle()); }

TLabel::TLabel(TComponent* AOwner, ControlParent* parent)
    : TControl(AOwner, parent, backend::CreateControl(backend::Kind::Label, this, parent->Handle()))
{
}

void TLabel::SetBounds(const TRect& bounds)
{
    right_ = bounds.Right();
    TControl::SetBounds(bounds);
    Changed();
}

void TLabel::SetFocusControl(TWinControl* control)
{
    backend::SetLabelFor(Handle(), control ? control->Handle() : nullptr);
}

void TLabel::Changed()
{
    if (right_ < 0)
        return;
    // A caption wider than the room left of the right edge starts outside the
    // window, which cuts it there: the end beside the field stays readable.
    const int width = backend::TextWidth(Font(), Caption());
    TControl::SetBounds({right_ - width, Top(), width, std::max(Height(), backend::TextHeight(Font()))});
}

TEdit::TEdit(TComponent* AOwner, ControlParent* parent)
    : TWinControl(AOwner, parent, backend::CreateControl(backend::Kind::Edit, this, parent->Handle()))
{
}

void TEdit::SetText(const std::string& text) { SetCaption(text); }

void TEdit::SelectAll() { backend::SelectAll(Handle()); }

std::string TEdit::SelText() const { return backend::SelectedText(Handle()); }

int TEdit::SelStart() const { return backend::CaretPosition(Handle()); }

TButton::TButton(TComponent* AOwner, ControlParent* parent)
    : TWinControl(AOwner, parent, backend::CreateControl(backend::Kind::Button, this, parent->Handle()))
{
}

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}

TRadioButton::TRadioButton(TComponent* AOwner, ControlParent* parent)
    : TWinControl(AOwner, parent, backend::CreateControl(backend::Kind::RadioButton, this, parent->Handle()))
{
}

bool TRadioButton::Checked() const { return backend::Checked(Handle()); }

void TRadioButton::SetChecked(bool checked) { Parent()->CheckRadio(this, checked); }

void TRadioButton::Click()
{
    SetChecked(true);
    if (OnClick)
        OnClick(this);
}
