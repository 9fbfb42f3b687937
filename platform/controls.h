#pragma once

#include "classes.h"
#include "font.h"
#include "geometry.h"

#include <string>

namespace platform::backend {
struct Handle;
}

class TRadioButton;

// What a control needs of the form it stands on. TForm provides it, so that
// controls need not know forms.
class ControlParent {
public:
    virtual platform::backend::Handle* Handle() const = 0;
    // The radio buttons on one form are one group.
    virtual void CheckRadio(TRadioButton* radio, bool checked) = 0;

protected:
    ~ControlParent() = default;
};

// A control on a form. Positions are in pixels of the parent's client area.
class TControl : public TComponent {
public:
    ~TControl() override;

    TRect BoundsRect() const { return bounds_; }
    virtual void SetBounds(const TRect& bounds);
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    // The caption of a label or button, the text of an edit field.
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    ControlParent* Parent() const { return parent_; }
    platform::backend::Handle* Handle() const { return handle_; }

protected:
    TControl(TComponent* AOwner, ControlParent* parent, platform::backend::Handle* handle);
    // Called after the caption or the font changed.
    virtual void Changed() {}

private:
    ControlParent* parent_;
    platform::backend::Handle* handle_;
    TRect bounds_;
    TFont font_;
};

// A control that can take the keyboard focus.
class TWinControl : public TControl {
public:
    int TabOrder = -1;
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    bool Focused() const;
    void SetFocus();

protected:
    using TControl::TControl;

private:
    bool tabStop_ = true;
};

// Shows its caption and takes no focus. It sizes itself to its text and keeps
// its right edge, so a wider substitute font grows it to the left, past the
// window's left edge if need be.
class TLabel : public TControl {
public:
    TLabel(TComponent* AOwner, ControlParent* parent);
    void SetBounds(const TRect& bounds) override;

    // Names the control for screen readers.
    void SetFocusControl(TWinControl* control);

protected:
    void Changed() override;

private:
    int right_ = -1;
};

class TEdit : public TWinControl {
public:
    TEdit(TComponent* AOwner, ControlParent* parent);

    std::string Text() const { return Caption(); }
    // Handed over as a zero-terminated text: a code 0 ends what is shown.
    void SetText(const std::string& text);
    void SelectAll();
    std::string SelText() const;
    int SelStart() const;  // the caret's position
};

class TButton : public TWinControl {
public:
    TButton(TComponent* AOwner, ControlParent* parent);

    bool Cancel = false;  // Esc presses it
    TNotifyEvent OnClick;
    void Click();
};

// Radio buttons on one form form one group; only the checked one is a tab stop.
class TRadioButton : public TWinControl {
public:
    TRadioButton(TComponent* AOwner, ControlParent* parent);

    bool Checked() const;
    void SetChecked(bool checked);
    TNotifyEvent OnClick;
    void Click();
};
