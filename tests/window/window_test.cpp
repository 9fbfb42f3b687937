// The main window driven as a user would, through the layer's test driver.
#include "UnidadMenuPrincipal.h"
#include "focused_key.h"
#include "layout_rules.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace t = platform::testing;
using Reading = t::Abilities::BoxReading;

namespace {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Title = "Brenvik Quilmera";
        form.reset(new TformMenuPrincipal(Application));
        form->Show();
        t::ProcessEvents();
    }

    // Clicks "Calcular", recording any message box it opens.
    std::vector<t::MessageBoxSeen> PressCalcular()
    {
        return t::WithMessageBoxes([&] { t::Click(form->bCalcular); });
    }

    void Fill(const std::string& source, const std::string& count, bool sumar)
    {
        form->txtTextoIntroducido->SetText(source);
        form->txtNumSumar->SetText(count);
        t::Click(sumar ? form->opSumar : form->opRestar);
    }

    // A window shown again has the focus once the window manager has
    // activated it, which a busy machine can take a while to do.
    static TWinControl* FocusOnceSettled(TForm* shown, TWinControl* expected)
    {
        for (int wait = 0; wait < 150 && t::FocusedControl(shown) != expected; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            t::ProcessEvents();
        }
        return t::FocusedControl(shown);
    }

    std::unique_ptr<TformMenuPrincipal> form;
};

TEST_F(MainWindow, StartsEmptyWithThreeSumarAndTheFocusInTheSource)
{
    EXPECT_EQ(form->Caption(), "Brenvik Quilmera " BQ_VERSION);
    EXPECT_EQ(form->ClientSize(), (TSize {402, 142}));
    EXPECT_EQ(form->txtTextoIntroducido->Text(), "");
    EXPECT_EQ(form->txtTextoResultado->Text(), "");
    EXPECT_EQ(form->txtNumSumar->Text(), "3");
    EXPECT_TRUE(form->opSumar->Checked());
    EXPECT_FALSE(form->opRestar->Checked());
    EXPECT_EQ(t::FocusedControl(form.get()), form->txtTextoIntroducido);
}

TEST_F(MainWindow, LayoutKeepsItsRules) { ExpectLayoutRules(Shown(*form), "TformMenuPrincipal", 96); }

// A caption too wide for the room left of its field (a wide substitute
// font) keeps the label's right edge beside the field: its start is cut at
// the window's left edge, its end stays in view.
TEST_F(MainWindow, CaptionTooWideForTheWindowIsCutAtItsLeftEdge)
{
    const TRect designed = Shown(*form).Find("sw").bounds;
    const std::string caption = "N\xBA de " + std::string(30, 'W') + " posiciones a desplazar";
    form->sw->SetCaption(caption);
    t::ProcessEvents();
    const ShownControl label = Shown(*form).Find("sw");
    EXPECT_EQ(form->sw->Caption(), caption);
    EXPECT_EQ(label.bounds.Right(), designed.Right());
    EXPECT_EQ(label.bounds.Top, designed.Top);
    EXPECT_LT(label.bounds.Left, 0);
    EXPECT_GE(label.bounds.Width, label.textWidth);
}

// In any font: a caption too wide for the room left of its field is drawn
// narrower, its right edge kept, inside the window's margin.
TEST_F(MainWindow, CaptionTooWideForItsRoomIsDrawnNarrower)
{
    const TRect designed = Shown(*form).Find("sw").bounds;
    const std::string caption = "N\xBA posiciones a desplazar en el texto";
    form->sw->SetCaption(caption);
    t::ProcessEvents();
    EXPECT_EQ(Shown(*form).Find("sw").bounds.Right(), designed.Right());
    ExpectLayoutRules(Shown(*form), "TformMenuPrincipal", 96);
}

TEST_F(MainWindow, ScreenReadersNameFieldsByTheirLabelsAndButtonsByCaption)
{
    const std::pair<TControl*, std::string> cases[] = {
        {form->txtTextoIntroducido, "Texto"},
        {form->txtNumSumar, "N\xBA posiciones a desplazar"},
        {form->txtTextoResultado, "Resultado"},
        {form->bCalcular, "Calcular"},
        {form->Button1, "Cerrar"},
        {form->opSumar, "Sumar"},
        {form->opRestar, "Restar"},
    };
    for (const auto& [control, name] : cases)
        EXPECT_EQ(t::AccessibleName(control), name) << control->Name;
}

TEST_F(MainWindow, TabOrderRunsThroughTheCheckedRadioButtonBothWays)
{
    // A page hands the focus on to the browser after its last control; the
    // way back starts from there.
    TWinControl* const wrapped = t::Toolkit().tabWrapsInForm ? form->txtTextoIntroducido : nullptr;
    TWinControl* const forwards[] = {
        form->txtNumSumar, form->opSumar, form->bCalcular, form->txtTextoResultado, form->Button1, wrapped};
    // The layer's own list, whose first the form focuses when it first shows.
    const auto stops = [&](TWinControl* radio) {
        return std::vector<TWinControl*> {form->txtTextoIntroducido, form->txtNumSumar, radio, form->bCalcular,
            form->txtTextoResultado, form->Button1};
    };
    EXPECT_EQ(form->TabStops(), stops(form->opSumar));
    for (TWinControl* expected : forwards) {
        t::PressKey(TKey::Tab);
        EXPECT_EQ(t::FocusedControl(form.get()), expected) << (expected ? expected->Name : "none");
    }
    TWinControl* const backwards[] = {form->Button1, form->txtTextoResultado, form->bCalcular, form->opSumar,
        form->txtNumSumar, form->txtTextoIntroducido};
    for (TWinControl* expected : backwards) {
        t::PressKey(TKey::Tab, {.Shift = true});
        EXPECT_EQ(t::FocusedControl(form.get()), expected) << expected->Name;
    }

    t::Click(form->opRestar);
    form->txtNumSumar->SetFocus();
    t::PressKey(TKey::Tab);
    EXPECT_EQ(t::FocusedControl(form.get()), form->opRestar);
    EXPECT_FALSE(form->opSumar->Checked());
    EXPECT_EQ(form->TabStops(), stops(form->opRestar));
    t::PressKey(TKey::Tab);
    EXPECT_EQ(t::FocusedControl(form.get()), form->bCalcular);
}

// Arrow keys move the check, the focus and the one tab stop along the pair.
TEST_F(MainWindow, ArrowKeysMoveBetweenTheRadioButtons)
{
    const struct {
        TKey key;
        TRadioButton* checked;
    } steps[] = {{TKey::Down, form->opRestar}, {TKey::Up, form->opSumar}, {TKey::Right, form->opRestar},
        {TKey::Left, form->opSumar}};
    form->opSumar->SetFocus();
    for (const auto& step : steps) {
        t::PressKey(step.key);
        TRadioButton* other = step.checked == form->opSumar ? form->opRestar : form->opSumar;
        EXPECT_EQ(t::FocusedControl(form.get()), step.checked) << step.checked->Name;
        EXPECT_TRUE(step.checked->Checked()) << step.checked->Name;
        EXPECT_FALSE(other->Checked()) << step.checked->Name;
        EXPECT_TRUE(step.checked->TabStop()) << step.checked->Name;
        EXPECT_FALSE(other->TabStop()) << step.checked->Name;
    }
}

// Toggled comes once for each radio button whose check the user changed,
// never for a click on the checked one nor for a change the layer makes; the
// one tab stop goes with the check.
TEST_F(MainWindow, ToggledComesForEachRadioButtonTheUserChanged)
{
    std::vector<std::string> toggled;
    for (TRadioButton* radio : {form->opSumar, form->opRestar})
        radio->OnChange = [&](TObject* sender) { toggled.push_back(static_cast<TRadioButton*>(sender)->Name); };
    const std::vector<std::string> both = {"opRestar", "opSumar"};
    const struct {
        const char* step;
        std::function<void()> action;
        TRadioButton* checked;
        std::vector<std::string> toggled;
    } steps[] = {
        {"click on the checked one", [&] { t::Click(form->opSumar); }, form->opSumar, {}},
        {"click on the other", [&] { t::Click(form->opRestar); }, form->opRestar, both},
        {"Up", [&] { t::PressKey(TKey::Up); }, form->opSumar, both},
        {"Down", [&] { t::PressKey(TKey::Down); }, form->opRestar, both},
        {"click on the checked one again", [&] { t::Click(form->opRestar); }, form->opRestar, {}},
        {"checked by the layer", [&] { form->opSumar->SetChecked(true); }, form->opSumar, {}},
    };
    for (const auto& step : steps) {
        toggled.clear();
        step.action();
        t::ProcessEvents();
        std::sort(toggled.begin(), toggled.end());
        EXPECT_EQ(toggled, step.toggled) << step.step;
        TRadioButton* other = step.checked == form->opSumar ? form->opRestar : form->opSumar;
        EXPECT_TRUE(step.checked->Checked()) << step.step;
        EXPECT_FALSE(other->Checked()) << step.step;
        // Tab from the field before the pair stops at the checked one only.
        form->txtNumSumar->SetFocus();
        t::PressKey(TKey::Tab);
        EXPECT_EQ(t::FocusedControl(form.get()), step.checked) << step.step;
    }
}

TEST_F(MainWindow, EscWithoutModifiersClosesFromAnyControl)
{
    TWinControl* const controls[] = {form->txtTextoIntroducido, form->txtNumSumar, form->opSumar, form->opRestar,
        form->bCalcular, form->txtTextoResultado, form->Button1};
    for (TWinControl* control : controls) {
        form->Show();
        control->SetFocus();
        t::ProcessEvents();
        ASSERT_EQ(FocusOnceSettled(form.get(), control), control) << control->Name;
        t::PressKey(TKey::Escape, {.Shift = true});
        t::PressKey(TKey::Escape, {.Ctrl = true});
        t::PressKey(TKey::Escape, {.Alt = true});
        ASSERT_TRUE(form->Visible()) << control->Name;
        t::PressKey(TKey::Escape);
        EXPECT_FALSE(form->Visible()) << control->Name;
    }
}

TEST_F(MainWindow, EnterPressesOnlyTheFocusedButton)
{
    Fill("abc", "1", true);
    for (TEdit* edit : {form->txtTextoIntroducido, form->txtNumSumar, form->txtTextoResultado}) {
        edit->SetFocus();
        t::PressKey(TKey::Enter);
    }
    EXPECT_EQ(form->txtTextoResultado->Text(), "");
    EXPECT_TRUE(form->Visible());

    form->bCalcular->SetFocus();
    t::PressKey(TKey::Enter);
    EXPECT_EQ(form->txtTextoResultado->Text(), "bcd");

    form->txtNumSumar->SetText("2");
    form->bCalcular->SetFocus();
    t::PressKey(TKey::Space);
    EXPECT_EQ(form->txtTextoResultado->Text(), "cde");

    form->Button1->SetFocus();
    t::PressKey(TKey::Enter);
    EXPECT_FALSE(form->Visible());
}

// Esc and Enter go to the form first. What it takes (Esc without modifiers
// for Cerrar, Enter on a button) goes no further: the control that has the
// focus never gets it too. The rest goes on to that control.
TEST_F(MainWindow, KeysTheFormTakesGoNoFurther)
{
    Fill("abc", "1", true);
    const struct {
        const char* what;
        TWinControl* focused;
        TKey key;
        TShiftState shift;
        bool taken;
    } cases[] = {
        {"Esc in a field", form->txtTextoIntroducido, TKey::Escape, {}, true},
        {"Esc on a radio button", form->opSumar, TKey::Escape, {}, true},
        {"Shift+Esc", form->txtTextoIntroducido, TKey::Escape, {.Shift = true}, false},
        {"Ctrl+Esc", form->bCalcular, TKey::Escape, {.Ctrl = true}, false},
        {"Enter on Calcular", form->bCalcular, TKey::Enter, {}, true},
        {"Enter on Cerrar", form->Button1, TKey::Enter, {}, true},
        {"Enter in a field", form->txtNumSumar, TKey::Enter, {}, false},
        {"Enter on a radio button", form->opSumar, TKey::Enter, {}, false},
    };
    for (const auto& c : cases) {
        form->Show();
        c.focused->SetFocus();
        t::ProcessEvents();
        ASSERT_EQ(t::FocusedControl(form.get()), c.focused) << c.what;
        EXPECT_EQ(FocusedControlGot(c.key, [&] { t::PressKey(c.key, c.shift); }), !c.taken) << c.what;
    }
    EXPECT_EQ(form->txtTextoResultado->Text(), "bcd");
}

TEST_F(MainWindow, FieldTextIsSelectedOnFocusExceptByLeftClick)
{
    form->txtNumSumar->SetText("12345");
    form->txtTextoIntroducido->SetFocus();
    t::PressKey(TKey::Tab);
    EXPECT_EQ(form->txtNumSumar->SelText(), "12345");

    form->txtTextoIntroducido->SetFocus();
    t::ProcessEvents();
    t::Click(form->txtNumSumar);
    EXPECT_EQ(t::FocusedControl(form.get()), form->txtNumSumar);
    EXPECT_EQ(form->txtNumSumar->SelText(), "");
}

struct Calculation {
    std::string source, count;
    bool sumar;
    std::string shown;
};

TEST_F(MainWindow, CalcularShowsTheShiftedText)
{
    // clang-format off
    const Calculation cases[] = {
        {"abc", "3", true, "def"},
        {"def", "3", false, "abc"},
        {"Hola, \xD1" "and\xFA \x80", "$10", true, "X\x7F|q<0\xE1" "q~t\x0A" "0\x90"},
        {"A", "65", false, ""},                  // code 0: the field shows nothing
        {"xAy", "65", false, "7"},               // ... up to the first code 0
        {"", "letras", true, ""},                // an empty source reads no count
    };
    // clang-format on
    form->txtTextoResultado->SetText("old");
    for (const auto& c : cases) {
        Fill(c.source, c.count, c.sumar);
        EXPECT_TRUE(PressCalcular().empty()) << c.source;
        EXPECT_EQ(form->txtTextoResultado->Text(), c.shown) << c.source;
        EXPECT_EQ(form->txtTextoIntroducido->Text(), c.source);
        EXPECT_EQ(form->txtNumSumar->Text(), c.count);
    }
}

TEST_F(MainWindow, CountThatIsNotAnIntegerShowsTheErrorBoxAndChangesNothing)
{
    Fill("abc", "1", true);
    PressCalcular();
    ASSERT_EQ(form->txtTextoResultado->Text(), "bcd");

    form->txtNumSumar->SetText(" 7 <b>x</b>");
    for (int press = 0; press < 2; ++press) {
        form->bCalcular->SetFocus();
        const auto boxes = t::WithMessageBoxes([] { t::PressKey(TKey::Enter); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Brenvik Quilmera");
        EXPECT_EQ(boxes[0].text, "' 7 <b>x</b>' no es un valor entero v\xE1lido.");
        EXPECT_TRUE(boxes[0].stopIcon);
        EXPECT_TRUE(boxes[0].modal);
        // One button, in the system's language like the program's own texts.
        EXPECT_EQ(boxes[0].buttons, std::vector<std::string> {"Aceptar"});
        EXPECT_TRUE(boxes[0].fitsOnScreen);
        EXPECT_EQ(form->txtTextoResultado->Text(), "bcd");
        EXPECT_EQ(form->txtTextoIntroducido->Text(), "abc");
        EXPECT_EQ(form->txtNumSumar->Text(), " 7 <b>x</b>");
        EXPECT_TRUE(form->opSumar->Checked());
        EXPECT_EQ(t::FocusedControl(form.get()), form->bCalcular);
        EXPECT_TRUE(form->Visible());
    }
}

TEST_F(MainWindow, LongCountTextsFitTheErrorBoxWhichReadsAsTheMessage)
{
    // The box wraps a long count anywhere and reads as the message, with
    // nothing added for the wrapping. A count too long to lay out is shown by
    // both ends around an ellipsis.
    const auto message = [](const std::string& count) { return "'" + count + "' no es un valor entero v\xE1lido."; };
    const std::string huge = "7" + std::string(1 << 20, ' ') + "x";
    const std::string counts[] = {"x", std::string(200, '7') + "x", std::string(10000, '9'), huge};
    for (const std::string& count : counts) {
        const std::string full = message(count);
        const std::string shown =
            full.size() <= 1024 ? full : full.substr(0, 512) + '\x85' + full.substr(full.size() - 511);
        Fill("abc", count, true);
        const auto boxes = PressCalcular();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].shown, shown) << count.size();
        switch (t::Toolkit().boxReading) {
        case Reading::AsShown:
            // A Windows message box breaks nowhere in a long run of blanks.
            EXPECT_EQ(boxes[0].text, shown) << count.size();
            EXPECT_TRUE(boxes[0].fitsOnScreen || count == huge) << count.size();
            break;
        case Reading::BlanksAsOne:
            EXPECT_EQ(boxes[0].text, count == huge ? message("7 x") : full) << count.size();
            EXPECT_TRUE(boxes[0].fitsOnScreen) << count.size();
            break;
        case Reading::Whole:
            EXPECT_EQ(boxes[0].text, full) << count.size();
            EXPECT_TRUE(boxes[0].fitsOnScreen) << count.size();
            break;
        }
        EXPECT_EQ(form->txtNumSumar->Text(), count);
    }
}

// What a field shows is what Calcular reads: each backend keeps of pasted
// text only what comes before a code 0, and nothing above it cuts again.
TEST_F(MainWindow, WhatAFieldShowsIsWhatCalcularReads)
{
    form->txtTextoIntroducido->SetFocus();
    t::Paste(std::string("ab\0zz", 5));
    form->txtNumSumar->SetFocus();  // selects the "3", which the paste replaces
    t::Paste(std::string("2\0x", 3));
    EXPECT_EQ(form->txtTextoIntroducido->Text(), "ab");
    EXPECT_EQ(form->txtNumSumar->Text(), "2");
    EXPECT_TRUE(PressCalcular().empty());
    EXPECT_EQ(form->txtTextoResultado->Text(), "cd");
}

TEST_F(MainWindow, EveryCodeFromSpaceUpArrivesTypedOrPasted)
{
    std::string codes;
    for (int code = 0x20; code <= 0xFF; ++code)
        codes += static_cast<char>(code);
    form->txtTextoIntroducido->SetFocus();
    t::Type(codes);
    EXPECT_EQ(form->txtTextoIntroducido->Text(), codes);
    form->txtNumSumar->SetFocus();  // selects the "3", which the paste replaces
    t::Paste(codes);
    EXPECT_EQ(form->txtNumSumar->Text(), codes);
}

TEST_F(MainWindow, AllCodesRoundTripThroughTheFields)
{
    std::string all;
    for (int code = 1; code < 256; ++code)
        all += static_cast<char>(code);
    form->txtTextoIntroducido->SetText(all);
    ASSERT_EQ(form->txtTextoIntroducido->Text(), all);

    Fill(all, "256", true);
    PressCalcular();
    EXPECT_EQ(form->txtTextoResultado->Text(), all);

    // Moved one up and back again through the result field.
    Fill(all, "1", true);
    PressCalcular();
    Fill(form->txtTextoResultado->Text(), "1", false);
    PressCalcular();
    EXPECT_EQ(form->txtTextoResultado->Text(), all.substr(0, 254));  // 255 + 1 is code 0, where the text ends
}

TEST_F(MainWindow, ResultIsShownFromItsStart)
{
    Fill(std::string(500, 'a'), "1", true);
    PressCalcular();
    EXPECT_EQ(form->txtTextoResultado->SelStart(), 0);
}

TEST_F(MainWindow, LongSourceHasNoLengthLimit)
{
    std::string source(1 << 20, 'a');
    for (std::size_t i = 0; i < source.size(); i += 7)
        source[i] = static_cast<char>('A' + i % 26);
    // Letters only: one down is never code 0.
    std::string shifted = source;
    for (char& c : shifted)
        --c;
    Fill(source, "-1", true);
    PressCalcular();
    EXPECT_EQ(form->txtTextoIntroducido->Text().size(), source.size());
    EXPECT_EQ(form->txtTextoResultado->Text(), shifted);
}

// Run in programs started at 120 and at 144 dpi.
TEST(HighDensity, TheFontFollowsTheDensityAndTheLayoutKeepsItsRules)
{
    const int dpi = TestDpi();
    TformMenuPrincipal form(Application);
    form.Show();
    t::ProcessEvents();
    EXPECT_EQ(form.Font().Height, RoundedMulDiv(11, dpi, 96));
    ExpectLayoutRules(Shown(form), "TformMenuPrincipal", dpi);
}

}  // namespace
