// Forms made from stored descriptions of the test's own, each a small one
// changed by one line: what the layer refuses, with the message that names
// the fault and nothing left behind, and what it takes from each key.
#include "backend.h"
#include "forms.h"
#include "resources.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace t = platform::testing;

namespace {

// The descriptions this program holds, by class name, in place of the
// resources linked into the program.
std::map<std::string, std::string, std::less<>> stored;

}  // namespace

std::span<const unsigned char> platform::StoredResource(std::string_view name)
{
    const auto found = stored.find(name);
    if (found == stored.end())
        return {};
    return {reinterpret_cast<const unsigned char*>(found->second.data()), found->second.size()};
}

namespace {

const std::string kDescription = "form fPrueba TPrueba\n"
                                 "  Caption = Prueba\n"
                                 "  BorderIcons = biSystemMenu\n"
                                 "  BorderStyle = bsSingle\n"
                                 "  Color = clBtnFace\n"
                                 "  Position = poScreenCenter\n"
                                 "  ClientWidth = 200\n"
                                 "  ClientHeight = 80\n"
                                 "  Font.Name = MS Sans Serif\n"
                                 "  Font.Height = -11\n"
                                 "  PixelsPerInch = 96\n"
                                 "  TextHeight = 13\n"
                                 "control lTexto TLabel\n"
                                 "  Left = 8\n"
                                 "  Top = 8\n"
                                 "  Width = 40\n"
                                 "  Height = 13\n"
                                 "  Caption = Texto\n"
                                 "  FocusControl = eTexto\n"
                                 "control eTexto TEdit\n"
                                 "  Left = 60\n"
                                 "  Top = 6\n"
                                 "  Width = 120\n"
                                 "  Height = 21\n"
                                 "  TabOrder = 0\n"
                                 "  Text = hola\n"
                                 "control bAceptar TButton\n"
                                 "  Left = 60\n"
                                 "  Top = 40\n"
                                 "  Width = 60\n"
                                 "  Height = 23\n"
                                 "  Caption = Aceptar\n"
                                 "  TabOrder = 1\n"
                                 "  OnClick = Aceptar\n";

// `text` with its line `line` (trimmed) replaced by `by`; an empty `by`
// removes the line.
std::string With(const std::string& line, const std::string& by, const std::string& text = kDescription)
{
    const std::size_t at = text.find("  " + line + "\n");
    const std::size_t start = at == std::string::npos ? text.find(line + "\n") : at;
    if (start == std::string::npos) {
        ADD_FAILURE() << "no line " << line;
        return text;
    }
    const std::size_t end = text.find('\n', start) + 1;
    return text.substr(0, start) + (by.empty() ? "" : by + "\n") + text.substr(end);
}

// Holds `text` as the description of TPrueba.
std::string_view Store(const std::string& text, std::string_view className)
{
    stored["TPrueba"] = text;
    return className;
}

class Described : public TForm {
public:
    Described(const std::string& text, const EventTable& handlers, std::string_view className = "TPrueba",
        TComponent* owner = Application)
        : TForm(owner, Store(text, className), handlers)
    {
    }
};

// What Application->CreateForm makes: the stored description as it is.
class Made : public Described {
public:
    explicit Made(TComponent* owner) : Described(kDescription, {{"Aceptar", [](TObject*) {}}}, "TPrueba", owner) {}
};

struct Clicks {
    int aceptar = 0;
    int elegido = 0;
    TForm::EventTable Handlers()
    {
        return {{"Aceptar", [this](TObject*) { ++aceptar; }}, {"Elegido", [this](TObject*) { ++elegido; }}};
    }
};

TEST(Description, FaultsAreRefusedByNameAndLeaveNothingBehind)
{
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {With("BorderStyle = bsSingle", "  BorderStyle = bsDialog"), "fPrueba.BorderStyle = bsDialog is not supported"},
        {With("Position = poScreenCenter", "  Position = poDefault"), "fPrueba.Position = poDefault is not supported"},
        // A key the toolkit's default stands for, with another value.
        {With("Color = clBtnFace", "  Color = clRed"), "fPrueba.Color = clRed is not supported"},
        {With("Caption = Prueba", "  Caption = Prueba\n  Tag = 1"), "fPrueba.Tag = 1 is not supported"},
        // Nothing else reads a control's unknown key: only the check of its keys refuses it.
        {With("Text = hola", "  Text = hola\n  Tag = 1"), "eTexto.Tag = 1 is not supported"},
        {With("Caption = Texto", "  Caption = Texto\n  Alignment = taLeftJustify"),
            "lTexto.Alignment = taLeftJustify is not supported"},
        {With("control bAceptar TButton", "control bAceptar TBitBtn"), "no control kind TBitBtn"},
        {With("control bAceptar TButton", "control bAceptar TForm"), "no control kind TForm"},
        {With("OnClick = Aceptar", "  OnClick = Cancelar"), "no handler Cancelar"},
        {With("FocusControl = eTexto", "  FocusControl = eNada"), "lTexto.FocusControl does not fit"},
        {With("FocusControl = eTexto", "  FocusControl = lTexto"), "lTexto.FocusControl does not fit"},
        {With("ClientWidth = 200", ""), "fPrueba has no ClientWidth"},
        {With("BorderIcons = biSystemMenu", ""), "fPrueba has no BorderIcons"},
        {With("Left = 8", "  Left = 8px"), "lTexto.Left is not a number"},
        {With("Position = poScreenCenter", "  Position = poDesigned\n  Top = 1"), "fPrueba has no Left"},
        {With("control eTexto TEdit", "control eTexto"), "line 20: expected"},
        {With("TextHeight = 13", "  TextHeight = -13"), "fPrueba.TextHeight = -13 is not above 0"},
    };
    Clicks clicks;
    for (const auto& c : cases) {
        try {
            Described form(c.text, clicks.Handlers());
            ADD_FAILURE() << "made a form of:\n" << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_TRUE(Application->Components().empty()) << c.message;
        EXPECT_EQ(Application->MainForm(), nullptr) << c.message;
    }

    // A class with no description is the code's fault, not the description's.
    EXPECT_THROW(Described(kDescription, clicks.Handlers(), "TNada"), std::logic_error);
    EXPECT_TRUE(Application->Components().empty());
}

TEST(Description, TheDescriptionIsTheForm)
{
    Clicks clicks;
    Described form(kDescription, clicks.Handlers());
    EXPECT_EQ(form.Name, "fPrueba");
    EXPECT_EQ(form.Caption(), "Prueba");
    EXPECT_EQ(form.ClientSize(), (TSize {200, 80}));
    EXPECT_EQ(form.Font().Name, "MS Sans Serif");
    auto* edit = dynamic_cast<TEdit*>(form.FindComponent("eTexto"));
    auto* button = dynamic_cast<TButton*>(form.FindComponent("bAceptar"));
    ASSERT_TRUE(edit && button);
    EXPECT_EQ(edit->Text(), "hola");
    EXPECT_EQ(button->Caption(), "Aceptar");
    EXPECT_EQ(form.TabStops(), (std::vector<TWinControl*> {edit, button}));
    EXPECT_FALSE(button->Cancel);
    EXPECT_EQ(t::AccessibleName(edit), "Texto");
    EXPECT_EQ(form.CancelButton(), nullptr);
    EXPECT_EQ(form.ActiveControl(), nullptr);

    form.Show();
    t::ProcessEvents();
    EXPECT_EQ(form.ActiveControl(), edit);
    t::Click(button);
    EXPECT_EQ(clicks.aceptar, 1);
    // No cancel button: Esc presses nothing, and Enter on a field neither.
    for (TWinControl* focused : {static_cast<TWinControl*>(button), static_cast<TWinControl*>(edit)}) {
        focused->SetFocus();
        t::ProcessEvents();
        t::PressKey(TKey::Escape);
    }
    t::PressKey(TKey::Enter);
    EXPECT_EQ(clicks.aceptar, 1);
    EXPECT_TRUE(form.Visible());
    // Shown again, it keeps the focus where it was.
    button->SetFocus();
    form.Show();
    t::ProcessEvents();
    EXPECT_EQ(form.ActiveControl(), button);
}

// Keys with values the main window does not use.
TEST(Description, EachKeyTakesEffect)
{
    const std::string text = With("control bAceptar TButton",
        "control opUno TRadioButton\n  Left = 8\n  Top = 30\n  Width = 50\n  Height = 17\n  Caption = Uno\n"
        "  TabOrder = 1\n  Checked = False\n  OnClick = Elegido\n"
        "control opDos TRadioButton\n  Left = 8\n  Top = 50\n  Width = 50\n  Height = 17\n  Caption = Dos\n"
        "  TabOrder = 1\n  Checked = True\n"
        "control lVacio TLabel\n  Left = 60\n  Top = 60\n  Width = 10\n  Height = 13\n"
        "control bAceptar TButton");
    Clicks clicks;
    Described form(With("OnClick = Aceptar", "  Cancel = True"), clicks.Handlers());
    auto* cancel = dynamic_cast<TButton*>(form.FindComponent("bAceptar"));
    ASSERT_TRUE(cancel);
    EXPECT_TRUE(cancel->Cancel);
    EXPECT_EQ(form.CancelButton(), cancel);
    // A button with no handler does nothing when pressed.
    form.Show();
    t::ProcessEvents();
    t::PressKey(TKey::Escape);
    EXPECT_TRUE(form.Visible());

    Described radios(text, clicks.Handlers());
    auto* uno = dynamic_cast<TRadioButton*>(radios.FindComponent("opUno"));
    auto* dos = dynamic_cast<TRadioButton*>(radios.FindComponent("opDos"));
    auto* empty = dynamic_cast<TLabel*>(radios.FindComponent("lVacio"));
    ASSERT_TRUE(uno && dos && empty);
    EXPECT_EQ(empty->Caption(), "");
    EXPECT_FALSE(uno->Checked());
    EXPECT_TRUE(dos->Checked());
    // Of one TabOrder, in the order they were made; only the checked radio
    // button is a tab stop.
    auto* edit = dynamic_cast<TWinControl*>(radios.FindComponent("eTexto"));
    auto* button = dynamic_cast<TWinControl*>(radios.FindComponent("bAceptar"));
    EXPECT_EQ(radios.TabStops(), (std::vector<TWinControl*> {edit, dos, button}));
    int changes = 0;
    uno->OnChange = [&](TObject*) { ++changes; };
    radios.Show();
    t::ProcessEvents();
    t::Click(uno);
    EXPECT_EQ(clicks.elegido, 1);
    EXPECT_TRUE(uno->Checked());
    EXPECT_EQ(changes, 1);
    t::Click(dos);
    EXPECT_EQ(clicks.elegido, 1);
    EXPECT_EQ(changes, 2);
}

TEST(Description, TheFormIsPlacedWhereItsPositionSays)
{
    const TRect screen = platform::backend::PrimaryScreen();
    const struct {
        std::string position;
        TSize client;
        int left, top;
    } cases[] = {
        {"  Position = poDesigned\n  Left = 30\n  Top = 40", {200, 80}, 30, 40},
        // Larger than the screen: its top left corner stays on it.
        {"  Position = poScreenCenter", {screen.Width + 100, screen.Height + 100}, screen.Left, screen.Top},
    };
    Clicks clicks;
    for (const auto& c : cases) {
        std::string text = With("Position = poScreenCenter", c.position);
        text = With("ClientWidth = 200", "  ClientWidth = " + std::to_string(c.client.Width), text);
        text = With("ClientHeight = 80", "  ClientHeight = " + std::to_string(c.client.Height), text);
        Described form(text, clicks.Handlers());
        form.Show();
        t::ProcessEvents();
        const TRect outer = platform::backend::OuterRect(form.Handle());
        EXPECT_EQ(outer.Left, c.left) << c.position;
        EXPECT_EQ(outer.Top, c.top) << c.position;
    }
}

// The first form made stands for the program until it goes; a form that goes
// before it, or belongs to no application, changes nothing.
TEST(Description, TheFirstFormIsTheMainFormUntilItGoes)
{
    Application->Run();  // no form: nothing to run
    Clicks clicks;
    {
        Described alone(kDescription, clicks.Handlers(), "TPrueba", nullptr);
        EXPECT_EQ(Application->MainForm(), nullptr);
        // A form on a form goes with it.
        new Described(kDescription, clicks.Handlers(), "TPrueba", &alone);
        EXPECT_EQ(alone.Components().size(), 4u);
    }
    EXPECT_EQ(Application->MainForm(), nullptr);

    auto* first = new Described(kDescription, clicks.Handlers());
    auto* second = new Described(kDescription, clicks.Handlers());
    EXPECT_EQ(Application->MainForm(), first);
    delete second;
    EXPECT_EQ(Application->MainForm(), first);
    int closed = 0;
    first->OnClose = [&] { ++closed; };
    auto* third = new Described(kDescription, clicks.Handlers());
    third->Close();  // a form with no OnClose
    t::ProcessEvents();
    first->Close();
    t::ProcessEvents();
    EXPECT_EQ(closed, 1);
    delete first;
    EXPECT_EQ(Application->MainForm(), nullptr);
    delete third;
    EXPECT_EQ(Application->MainForm(), nullptr);

    // Only the main form's closing ends the program.
    Made* main = nullptr;
    Made* other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    EXPECT_EQ(Application->MainForm(), main);
    EXPECT_TRUE(main->OnClose);
    EXPECT_FALSE(other->OnClose);
    delete other;
    delete main;
}

// A form with nothing to focus: keys reach no control, and nothing breaks.
TEST(Description, AFormOfLabelsOnly)
{
    const std::string text = kDescription.substr(0, kDescription.find("  FocusControl"));
    Described form(text, {});
    EXPECT_TRUE(form.TabStops().empty());
    form.Show();
    t::ProcessEvents();
    EXPECT_EQ(form.ActiveControl(), nullptr);
    t::PressKey(TKey::Enter);
    t::PressKey(TKey::Escape);
    EXPECT_TRUE(form.Visible());
}

// A label keeps the edge it is aligned to as it fits its caption, and names
// the control it is for until it is told another, or none.
TEST(Description, LabelsKeepTheirEdgeAndNameTheirControl)
{
    Clicks clicks;
    Described form(kDescription, clicks.Handlers());
    auto* label = dynamic_cast<TLabel*>(form.FindComponent("lTexto"));
    auto* edit = dynamic_cast<TEdit*>(form.FindComponent("eTexto"));
    ASSERT_TRUE(label && edit);
    const int width = label->Width();
    EXPECT_GT(width, 0);
    label->SetBounds({8, 8, 200, 13});
    EXPECT_EQ(label->BoundsRect().Left, 208 - width);
    label->SetAlignment(TAlignment::taLeftJustify);
    label->SetBounds({8, 8, 200, 13});
    EXPECT_EQ(label->BoundsRect().Left, 8);
    EXPECT_EQ(label->Width(), width);

    EXPECT_EQ(t::AccessibleName(edit), "Texto");
    label->SetFocusControl(nullptr);
    EXPECT_EQ(t::AccessibleName(edit), "");
}

}  // namespace
