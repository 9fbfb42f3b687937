#include "controls.h"

#include "backend.h"

#include <algorithm>

namespace backend = platform::backend;

namespace {

template <class T> TControl* Make(TComponent* owner, ControlParent* parent, backend::Kind kind)
{
    return new T(owner, parent, kind);
}

constexpr ControlKind kKinds[] = {
    {backend::Kind::Form, nullptr},
    {backend::Kind::Label, Make<TLabel>},
    {backend::Kind::Edit, Make<TEdit>},
    {backend::Kind::Button, Make<TButton>},
    {backend::Kind::RadioButton, Make<TRadioButton>},
};
static_assert(backend::OneRowPerKind(kKinds), "a row for each Kind, in its order");

bool IsTrue(const ObjectDescription& object, std::string_view key)
{
    return object.Has(key) && object.Get(key) == "True";
}

// The widest stretch, in whole percent down to kNarrowest, that fits the text
// into `room` pixels; a font's widths fall with its stretch, about in step.
constexpr int kNarrowest = 50;

int Stretch(TFont font, const std::string& text, int room)
{
    const int width = backend::TextWidth(font, text);
    if (width <= room)
        return 100;
    const auto fits = [&](int stretch) {
        font.Stretch = stretch;
        return backend::TextWidth(font, text) <= room;
    };
    int stretch = std::clamp(room * 100 / std::max(width, 1), kNarrowest, 99);
    while (stretch < 99 && fits(stretch + 1))
        ++stretch;
    while (stretch > kNarrowest && !fits(stretch))
        --stretch;
    return stretch;
}

}  // namespace

const ControlKind& KindOf(backend::Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

TControl::TControl(TComponent* AOwner, ControlParent* parent, backend::Kind kind)
    : TComponent(AOwner), parent_(parent), handle_(backend::CreateControl(kind, this, parent->Handle()))
{
}

void TControl::Load(const ObjectDescription& object, const HandlerLookup&)
{
    SetCaption(object.Has("Caption") ? object.Get("Caption") : object.Has("Text") ? object.Get("Text") : "");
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

// Read as the toolkit holds it: each backend keeps of arriving text what
// code_page::FieldText keeps, so what a field shows is what is read here.
std::string TControl::Caption() const { return backend::Text(handle_); }

void TControl::SetCaption(const std::string& caption)
{
    // Native windows take zero-terminated texts.
    backend::SetText(handle_, caption.substr(0, caption.find('\0')));
    Changed();
}

void TWinControl::Load(const ObjectDescription& object, const HandlerLookup& handler)
{
    TControl::Load(object, handler);
    if (object.Has("TabOrder"))
        TabOrder = object.GetInt("TabOrder");
}

void TWinControl::SetTabStop(bool tabStop)
{
    tabStop_ = tabStop;
    backend::SetTabStop(Handle(), tabStop);
}

bool TWinControl::Focused() const { return backend::HasFocus(Handle()); }

void TWinControl::SetFocus() { backend::SetFocus(Handle()); }

TLabel::TLabel(TComponent* AOwner, ControlParent* parent, backend::Kind kind) : TControl(AOwner, parent, kind) {}

void TLabel::SetBounds(const TRect& bounds)
{
    designed_ = bounds;
    placed_ = true;
    TControl::SetBounds(bounds);
    Changed();
}

void TLabel::SetFocusControl(TWinControl* control)
{
    backend::SetLabelFor(Handle(), control ? control->Handle() : nullptr);
}

void TLabel::Changed()
{
    if (!placed_)
        return;
    // The layout stays as it is: a caption too wide for its room is drawn
    // narrower, as little as it takes, down to half its width; past that
    // it starts outside its room, and the end beside the field stays.
    const bool leftEdge = alignment_ == TAlignment::taLeftJustify;
    const int left = designed_.Left;
    const int right = designed_.Right();
    const int room = leftEdge ? std::max(right, roomRight_) - left : right - std::min(left, roomLeft_);
    TFont shown = Font();
    shown.Stretch = Stretch(Font(), Caption(), room);
    const int width = backend::TextWidth(shown, Caption());
    const int height = std::max(designed_.Height, backend::TextHeight(Font()));
    backend::SetFont(Handle(), shown);
    TControl::SetBounds(
        {leftEdge ? left : right - width, leftEdge ? designed_.Bottom() - height : designed_.Top, width, height});
}

TEdit::TEdit(TComponent* AOwner, ControlParent* parent, backend::Kind kind) : TWinControl(AOwner, parent, kind) {}

void TEdit::SetText(const std::string& text) { SetCaption(text); }

void TEdit::Entered(TFocusCause cause)
{
    // A left click places the caret; a popup closing or the window coming
    // back to the front returns the focus to where it was, selection and all.
    if (cause == TFocusCause::Other)
        SelectAll();
}

void TEdit::SelectAll() { backend::SelectAll(Handle()); }

std::string TEdit::SelText() const { return backend::SelectedText(Handle()); }

int TEdit::SelStart() const { return backend::SelectionStart(Handle()); }

TButton::TButton(TComponent* AOwner, ControlParent* parent, backend::Kind kind) : TWinControl(AOwner, parent, kind) {}

void TButton::Load(const ObjectDescription& object, const HandlerLookup& handler)
{
    TWinControl::Load(object, handler);
    Cancel = IsTrue(object, "Cancel");
    if (object.Has("OnClick"))
        OnClick = handler(object.Get("OnClick"));
}

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}

TRadioButton::TRadioButton(TComponent* AOwner, ControlParent* parent, backend::Kind kind)
    : TWinControl(AOwner, parent, kind)
{
    parent->radios_.push_back(this);
}

TRadioButton::~TRadioButton() { std::erase(Parent()->radios_, this); }

void TRadioButton::Load(const ObjectDescription& object, const HandlerLookup& handler)
{
    TWinControl::Load(object, handler);
    SetChecked(IsTrue(object, "Checked"));
    if (object.Has("OnClick"))
        OnClick = handler(object.Get("OnClick"));
}

bool TRadioButton::Checked() const { return backend::Checked(Handle()); }

// The toolkit keeps the group, as it must for the user's clicks and arrow
// keys anyway: a check set here clears the others there, and the layer only
// follows with the tab stops.
void TRadioButton::SetChecked(bool checked)
{
    backend::SetChecked(Handle(), checked);
    for (TRadioButton* each : Parent()->RadioButtons())
        each->SetTabStop(each->Checked());
}

void TRadioButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TRadioButton::Toggled()
{
    SetTabStop(Checked());
    if (OnChange)
        OnChange(this);
}
