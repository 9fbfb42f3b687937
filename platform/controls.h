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
    // The toolkit changed the control's check itself (a click, an arrow key).
    virtual void CheckChanged() {}

protected:
    // Made by NewControl, with the toolkit's kind from the kinds table.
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
// its right edge, so a wider substitute font grows it to the left, past the
// window's left edge if need be.
class TLabel : public TControl {
public:
    TLabel(TComponent* AOwner, ControlParent* parent, platform::backend::Kind kind);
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
    TEdit(TComponent* AOwner, ControlParent* parent, platform::backend::Kind kind);
    // Focus that comes by the keyboard selects the whole text.
    void Entered(TFocusCause cause) override;

    std::string Text() const { return Caption(); }
    // Handed over as a zero-terminated text: a code 0 ends what is shown.
    void SetText(const std::string& text);
    void SelectAll();
    std::string SelText() const;
    int SelStart() const;  // the caret's position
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
// and only the checked one is a tab stop.
class TRadioButton : public TWinControl {
public:
    TRadioButton(TComponent* AOwner, ControlParent* parent, platform::backend::Kind kind);
    ~TRadioButton() override;
    void Load(const ObjectDescription& object, const HandlerLookup& handler) override;

    bool Checked() const;
    void SetChecked(bool checked);
    TNotifyEvent OnClick;
    // Checks it, then runs OnClick.
    void Click() override;
    void CheckChanged() override;
};

// A control of the kind a stored description names ("TEdit"), on `parent`;
// throws std::runtime_error for a kind the layer does not have.
TControl* NewControl(std::string_view kind, TComponent* AOwner, ControlParent* parent);
