#pragma once

#include "classes.h"
#include "font.h"
#include "form_description.h"
#include "geometry.h"
#include "keys.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::backend {
struct Handle;
enum class Kind;
}  // namespace platform::backend

class TRadioButton;

// What a control needs of the window it stands on: its handle, and the one
// group its radio buttons make. TForm is one.
class ControlParent {
public:
    platform::backend::Handle* Handle() const { return handle_; }
    // The radio buttons on it, in the order they were made: one group.
    const std::vector<TRadioButton*>& RadioButtons() const { return radios_; }

protected:
    explicit ControlParent(platform::backend::Handle* handle) : handle_(handle) {}
    ~ControlParent() = default;

private:
    friend class TRadioButton;

    platform::backend::Handle* handle_;
    std::vector<TRadioButton*> radios_;
};

// A control on a form. Positions are in pixels of the parent's client area.
class TControl : public TComponent {
public:
    ~TControl() override;

    TRect BoundsRect() const { return bounds_; }
    virtual void SetBounds(const TRect& bounds);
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

    // Takes the control's own values from its stored description; `handler`
    // finds an event handler by name, or throws.
    using HandlerLookup = std::function<TNotifyEvent(const std::string& name)>;
    virtual void Load(const ObjectDescription& object, const HandlerLookup& handler);

    // What the user's click or press does; nothing for most controls.
    virtual void Click() {}
    // Whether Enter on the focused control presses it.
    virtual bool TakesEnter() const { return false; }
    // The control got the focus.
    virtual void Entered(TFocusCause) {}
    // The user changed the control's check (events::Toggled).
    virtual void Toggled() {}

protected:
    // Made by its kind's row (ControlKind), with the toolkit's kind.
    TControl(TComponent* AOwner, ControlParent* parent, platform::backend::Kind kind);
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
    void Load(const ObjectDescription& object, const HandlerLookup& handler) override;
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
// its right edge, so a wider substitute font grows it to the left, as far as
// its room goes; a caption wider than that is drawn narrower to fit.
enum class TAlignment { taLeftJustify, taRightJustify };

class TLabel : public TControl {
public:
    TLabel(TComponent* AOwner, ControlParent* parent, platform::backend::Kind kind);
    void SetBounds(const TRect& bounds) override;
    // The edge the label keeps as it fits its caption: the right one, beside
    // a field, unless a layout puts it above its field, where a line taller
    // than the label grows it upwards, clear of the field; before SetBounds.
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    // The columns of the parent's client area its caption may take, its
    // bounds' too; before SetBounds.
    void SetRoom(int left, int right)
    {
        roomLeft_ = left;
        roomRight_ = right;
    }

    // Names the control for screen readers.
    void SetFocusControl(TWinControl* control);

protected:
    void Changed() override;

private:
    TAlignment alignment_ = TAlignment::taRightJustify;
    TRect designed_;  // as the layout placed it
    bool placed_ = false;
    int roomLeft_ = 0;
    int roomRight_ = 0;
};

class TEdit : public TWinControl {
public:
    TEdit(TComponent* AOwner, ControlParent* parent, platform::backend::Kind kind);
    // Focus that comes by the keyboard selects the whole text.
    void Entered(TFocusCause cause) override;

    std::string Text() const { return Caption(); }
    // Handed over as a zero-terminated text: a code 0 ends what is shown.
    void SetText(const std::string& text);
    void SelectAll();
    std::string SelText() const;
    int SelStart() const;  // where the selection starts: the caret where nothing is selected
};

class TButton : public TWinControl {
public:
    TButton(TComponent* AOwner, ControlParent* parent, platform::backend::Kind kind);
    void Load(const ObjectDescription& object, const HandlerLookup& handler) override;

    bool Cancel = false;  // Esc presses it
    TNotifyEvent OnClick;
    void Click() override;
    bool TakesEnter() const override { return true; }
};

// The radio buttons on one form are one group: checking one clears the rest,
// which the toolkit does, and only the checked one is a tab stop, which the
// layer does.
class TRadioButton : public TWinControl {
public:
    TRadioButton(TComponent* AOwner, ControlParent* parent, platform::backend::Kind kind);
    ~TRadioButton() override;
    void Load(const ObjectDescription& object, const HandlerLookup& handler) override;

    bool Checked() const;
    void SetChecked(bool checked);
    // A click or arrow key that reached it; the toolkit has checked it then.
    TNotifyEvent OnClick;
    // The user changed its check: once for each radio button changed.
    TNotifyEvent OnChange;
    void Click() override;
    void Toggled() override;
};

// How the layer makes a kind: one row for each platform::backend::Kind. What
// its description may hold is its DescriptionKind's (description_kinds.h).
struct ControlKind {
    platform::backend::Kind kind;
    // Null for the form, which no description makes as a control.
    TControl* (*make)(TComponent* AOwner, ControlParent* parent, platform::backend::Kind kind);
};

const ControlKind& KindOf(platform::backend::Kind kind);
