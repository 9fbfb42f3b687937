#include "forms.h"

#include "backend.h"
#include "description_kinds.h"
#include "form_description.h"
#include "resources.h"

#include <algorithm>
#include <set>

namespace backend = platform::backend;

namespace {

// Values the toolkit's defaults already give; anything else is not supported.
const std::pair<std::string_view, std::string_view> kDefaults[] = {
    {"Color", "clBtnFace"},
    {"Font.Color", "clWindowText"},
    {"Font.Charset", "DEFAULT_CHARSET"},
    {"Font.Style", "[]"},
};

bool IsDefault(std::string_view key, std::string_view value)
{
    return std::any_of(
        std::begin(kDefaults), std::end(kDefaults), [&](const auto& d) { return d.first == key && d.second == value; });
}

// Stable, so that controls of one TabOrder keep the order they were made in.
void SortByTabOrder(std::vector<TWinControl*>& controls)
{
    // A control whose description gives no TabOrder keeps -1 and so sorts before those that start
    // at 0.
    std::stable_sort(controls.begin(), controls.end(),
        [](const TWinControl* a, const TWinControl* b) { return a->TabOrder < b->TabOrder; });
}

// Against the keys its kind's row lists.
void CheckKeys(const ObjectDescription& object, const DescriptionKind& kind)
{
    for (const auto& [key, value] : object.properties)
        if (std::find(kind.keys.begin(), kind.keys.end(), key) == kind.keys.end() && !IsDefault(key, value))
            throw std::runtime_error(
                "window description: " + object.name + "." + key + " = " + value + " is not supported");
}

// One of `choices`, or an error naming what the description holds instead.
const std::string& OneOf(const ObjectDescription& object, std::string_view key, std::set<std::string_view> choices)
{
    const std::string& value = object.Get(key);
    if (!choices.contains(value))
        throw std::runtime_error(
            "window description: " + object.name + "." + std::string(key) + " = " + value + " is not supported");
    return value;
}

backend::FrameStyle Frame(const ObjectDescription& form)
{
    const std::string& icons = form.Get("BorderIcons");
    // The icons are looked for as parts of the text: "[biSystemMenu,biMinimize]" sets systemMenu
    // and minimize and leaves maximize false.
    return {
        .sizeable = OneOf(form, "BorderStyle", {"bsSingle", "bsSizeable"}) == "bsSizeable",
        .systemMenu = icons.find("biSystemMenu") != std::string::npos,
        .minimize = icons.find("biMinimize") != std::string::npos,
        .maximize = icons.find("biMaximize") != std::string::npos,
    };
}

// The edge a label keeps: the right one, beside its field, unless its
// layout puts it above the field.
TAlignment Alignment(const ObjectDescription& label)
{
    if (!label.Has("Alignment"))
        return TAlignment::taRightJustify;
    return OneOf(label, "Alignment", {"taLeftJustify", "taRightJustify"}) == "taLeftJustify"
        ? TAlignment::taLeftJustify
        : TAlignment::taRightJustify;
}

// What a caption keeps clear of the window's edges, in design pixels: the
// gap it keeps from its field.
constexpr int kLabelMargin = 4;

// Names are resolved while the controls load, so an unknown one fails the form's construction and
// not a later click.
TNotifyEvent Handler(const TForm::EventTable& handlers, const std::string& name)
{
    const auto found = handlers.find(name);
    if (found == handlers.end())
        throw std::runtime_error("window description: no handler " + name);
    return found->second;
}

}  // namespace

TForm::TForm(TComponent* AOwner, std::string_view className, const EventTable& handlers)
    : TComponent(AOwner), ControlParent(backend::CreateForm(this))
{
    Made();
    try {
        const auto data = platform::StoredResource(className);
        if (data.empty())
            throw std::logic_error("no stored description for " + std::string(className));
        description_ = ParseFormDescription({reinterpret_cast<const char*>(data.data()), data.size()});
        Build(handlers);
    } catch (...) {
        // No destructor runs for a constructor that throws.
        DestroyComponents();
        Going();
        backend::Destroy(Handle());
        throw;
    }
}

TForm::~TForm()
{
    // The controls go first, while the form and its window still exist: each destroys its own
    // handle, and a radio button also removes itself from this form's radios_. The constructor's
    // catch keeps the same order.
    DestroyComponents();
    Going();
    backend::Destroy(Handle());
}

void TForm::Build(const EventTable& handlers)
{
    // The order matters: LayOut finds the controls by the names CreateControls gave them, and a
    // label may point to a control that comes later in the description, so all of them must exist
    // before ConnectLabels.
    SetUpWindow();
    CreateControls(handlers);
    LayOut(backend::ScreenDpi());
    ConnectLabels();
    SetTabOrder();
}

void TForm::SetUpWindow()
{
    const ObjectDescription& form = description_.form;
    CheckKeys(form, DescriptionKindOf(backend::Kind::Form));
    Name = form.name;
    const bool framed = backend::Toolkit().framedMovableForms;
    if (framed)
        backend::SetFrame(Handle(), Frame(form));
    backend::SetText(Handle(), form.Get("Caption"));
    if (form.Has("Icon"))
        backend::SetIcon(Handle(), form.Get("Icon"));
    position_ = OneOf(form, "Position", {"poScreenCenter", "poDesigned"}) == "poScreenCenter"
        ? TPosition::poScreenCenter
        : TPosition::poDesigned;
    if (framed && position_ == TPosition::poDesigned)
        backend::MoveOuter(Handle(), form.GetInt("Left"), form.GetInt("Top"));
}

void TForm::CreateControls(const EventTable& handlers)
{
    for (const ObjectDescription& object : description_.controls) {
        const DescriptionKind& described = DescriptionKindNamed(object.type);
        CheckKeys(object, described);
        const ControlKind& kind = KindOf(described.kind);
        TControl* control = kind.make(this, this, kind.kind);
        control->Name = object.name;
        control->Load(object, [&](const std::string& name) { return Handler(handlers, name); });
    }
}

// Before the tab order: a backend places each control after its label.
void TForm::ConnectLabels()
{
    for (const ObjectDescription& object : description_.controls)
        if (object.Has("FocusControl")) {
            auto* label = dynamic_cast<TLabel*>(FindComponent(object.name));
            auto* target = dynamic_cast<TWinControl*>(FindComponent(object.Get("FocusControl")));
            if (!label || !target)
                throw std::runtime_error("window description: " + object.name + ".FocusControl does not fit");
            label->SetFocusControl(target);
        }
}

void TForm::SetTabOrder()
{
    std::vector<TWinControl*> chain;
    for (TComponent* component : Components())
        if (auto* control = dynamic_cast<TWinControl*>(component))
            chain.push_back(control);
    SortByTabOrder(chain);
    // The radio buttons are one group, which keeps together in the tab order
    // where the first of them stands.
    const auto radio = [](TWinControl* control) { return dynamic_cast<TRadioButton*>(control) != nullptr; };
    // Sorted as edit, radio 1, button, radio 2, the chain becomes edit, radio 1, radio 2, button.
    // What stands before the first radio button is not touched, and without any the range is
    // empty.
    std::stable_partition(std::find_if(chain.begin(), chain.end(), radio), chain.end(), radio);
    std::vector<backend::Handle*> group;
    for (TRadioButton* each : RadioButtons())
        group.push_back(each->Handle());
    if (!group.empty())
        backend::SetRadioGroup(group);
    std::vector<backend::Handle*> handles;
    for (TWinControl* control : chain)
        handles.push_back(control->Handle());
    backend::SetTabOrder(handles);
}

FormDescription TForm::Shape() const
{
    const std::string variant = backend::Toolkit().layoutVariants ? backend::LayoutVariant() : "";
    if (variant.empty())
        return description_;
    const auto data = platform::StoredResource(description_.form.type + "." + variant);
    if (data.empty())
        return description_;
    FormDescription shape = ParseFormDescription({reinterpret_cast<const char*>(data.data()), data.size()});
    CheckVariant(shape, description_);
    return shape;
}

void TForm::LayOut(int dpi)
{
    // Another density: scale the font first, then the layout by how much the
    // text height changed. Always from the stored description, so that a
    // window moved between screens comes back exactly as it was; only sizes
    // and places change, so texts, checks and the focus stay.
    dpi_ = dpi;
    const FormDescription shape = Shape();
    const ObjectDescription& form = shape.form;
    font_ = {form.Get("Font.Name"), -form.GetInt("Font.Height")};
    int numerator = 1;
    int denominator = 1;
    const int designDpi = form.GetInt("PixelsPerInch");
    if (dpi != designDpi) {
        // Both heights in the font the system resolved: one whose lines are
        // taller than the designed font's (Noto Sans, Open Sans) still scales
        // the layout by about the density's ratio.
        const TFont designed = font_;
        font_.Height = RoundedMulDiv(font_.Height, dpi, designDpi);
        const bool exact = backend::Toolkit().textScalesWithDensity;
        numerator = exact ? dpi : backend::TextHeight(font_);
        denominator = exact ? designDpi : backend::TextHeight(designed);
    }
    const auto scale = [&](int value) { return RoundedMulDiv(value, numerator, denominator); };

    clientSize_ = {scale(form.GetInt("ClientWidth")), scale(form.GetInt("ClientHeight"))};
    backend::SetFont(Handle(), font_);
    backend::SetClientSize(Handle(), clientSize_);
    // A label's caption may take its row up to the margin at either side.
    const int margin = scale(kLabelMargin);
    for (const ObjectDescription& object : shape.controls) {
        auto* control = dynamic_cast<TControl*>(FindComponent(object.name));
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            label->SetAlignment(Alignment(object));
            label->SetRoom(margin, clientSize_.Width - margin);
        }
        control->SetFont(font_);
        control->SetBounds({scale(object.GetInt("Left")), scale(object.GetInt("Top")), scale(object.GetInt("Width")),
            scale(object.GetInt("Height"))});
    }
}

std::string TForm::Caption() const { return backend::Text(Handle()); }

std::vector<TWinControl*> TForm::TabStops() const
{
    std::vector<TWinControl*> stops;
    // Setting a check turns TabStop off for the unchecked radio buttons, so at most the checked
    // one of the group is listed.
    for (TComponent* component : Components())
        if (auto* control = dynamic_cast<TWinControl*>(component); control && control->TabStop())
            stops.push_back(control);
    SortByTabOrder(stops);
    return stops;
}

TWinControl* TForm::ActiveControl() const
{
    // Asked of the backend each time, so there is no copy to keep in step. The result is null
    // while none of the form's controls has the focus.
    for (TComponent* component : Components())
        if (auto* control = dynamic_cast<TWinControl*>(component); control && control->Focused())
            return control;
    return nullptr;
}

// If several buttons have Cancel set, the first in component order wins; with null, KeyDown leaves
// Esc untaken.
TButton* TForm::CancelButton() const
{
    for (TComponent* component : Components())
        if (auto* button = dynamic_cast<TButton*>(component); button && button->Cancel)
            return button;
    return nullptr;
}

void TForm::Show()
{
    // Only the first call sets the focus; showing the form again leaves it where it was.
    if (!shown_) {
        // The first tab stop has the focus when the window is first activated.
        shown_ = true;
        if (const auto stops = TabStops(); !stops.empty())
            stops.front()->SetFocus();
    }
    backend::Show(Handle());
}

void TForm::Place()
{
    if (position_ != TPosition::poScreenCenter || !backend::Toolkit().framedMovableForms)
        return;
    const TRect outer = backend::OuterRect(Handle());
    const TRect screen = backend::PrimaryScreen();
    backend::MoveOuter(Handle(), screen.Left + std::max(0, (screen.Width - outer.Width) / 2),
        screen.Top + std::max(0, (screen.Height - outer.Height) / 2));
}

// OnClose does not run from here but from platform::events::Closed, when the backend reports the
// closing.
void TForm::Close() { backend::Close(Handle()); }

bool TForm::Visible() const { return backend::Visible(Handle()); }
