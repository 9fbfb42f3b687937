// What backend.h and events.h promise, held to on each backend through the
// seam alone: the layer is not linked in, and the events below stand in for
// it, recording what the backend reports. The main window's cases hold the
// rest: bounds and fonts through the layout's rules, the error box's texts,
// the radio group.
#include "backend.h"
#include "backend_testing.h"
#include "events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace backend = platform::backend;
namespace seam = platform::backend::testing;
using backend::Handle;
using backend::Kind;
using Reports = std::vector<std::string>;

namespace {

// The promises a toolkit keeps only where it can (a page neither places its
// forms nor waits).
const bool kMovesForms = backend::Toolkit().framedMovableForms;
const bool kWaits = backend::Toolkit().waits;

// The layer's side: what the backend reported, in order, each with the name
// of the form or control it names; and the layer's answers.
struct Layer {
    Reports reported;
    std::set<std::string> destroyed;
    bool takeKeys = false;
    std::function<void()> onFramed;
    std::function<void()> onFocus;
} layer;

// A backend holds the layer's objects only as pointers: a name's address
// stands in for each.
std::deque<std::string> names;

template <class T> T* Token(const std::string& name) { return reinterpret_cast<T*>(&names.emplace_back(name)); }

void Report(const void* token, const std::string& what)
{
    const std::string& name = *static_cast<const std::string*>(token);
    if (layer.destroyed.contains(name))
        ADD_FAILURE() << what << " for " << name << ", already destroyed";
    layer.reported.push_back(name + " " + what);
}

}  // namespace

namespace platform::events {

void Clicked(TControl* control) { Report(control, "Clicked"); }

void Toggled(TControl* control) { Report(control, "Toggled"); }

void FocusReceived(TControl* control, TFocusCause cause)
{
    const char* causes[] = {"LeftClick", "Popup", "Activation", "Other"};
    Report(control, std::string("Focus ") + causes[static_cast<int>(cause)]);
    if (layer.onFocus)
        layer.onFocus();
}

bool KeyDown(TForm* form, TKey key, TShiftState shift)
{
    std::string what = key == TKey::Escape ? "Escape" : key == TKey::Enter ? "Enter" : "another key";
    if (shift.Shift)
        what += "+Shift";
    if (shift.Ctrl)
        what += "+Ctrl";
    if (shift.Alt)
        what += "+Alt";
    Report(form, what);
    return layer.takeKeys;
}

void Framed(TForm* form)
{
    Report(form, "Framed");
    if (layer.onFramed)
        layer.onFramed();
}

void DensityChanged(TForm* form, int dpi) { Report(form, "DensityChanged " + std::to_string(dpi)); }

void LayoutChanged(TForm* form) { Report(form, "LayoutChanged"); }

void Closed(TForm* form) { Report(form, "Closed"); }

}  // namespace platform::events

namespace {

class Contract : public ::testing::Test {
protected:
    // As the layer ends: each form's controls, then the form; from then on
    // no event names any of them.
    void TearDown() override
    {
        backend::SetMainForm(nullptr);
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
            layer.destroyed.insert(made->first);
            backend::Destroy(made->second);
        }
        seam::ProcessEvents();
        layer = {};
    }

    // A hidden form set up in the layer's order: frame, caption, font, size.
    Handle* Form(const std::string& name, TSize client = {240, 120}, const backend::FrameStyle& frame = {})
    {
        Handle* form = Made(name, backend::CreateForm(Token<TForm>(name)));
        backend::SetFrame(form, frame);
        backend::SetText(form, name);
        backend::SetFont(form, {});
        backend::SetClientSize(form, client);
        return form;
    }

    // A control captioned with its name.
    Handle* Control(Handle* form, Kind kind, const std::string& name, const TRect& bounds)
    {
        Handle* control = Made(name, backend::CreateControl(kind, Token<TControl>(name), form));
        backend::SetFont(control, {});
        backend::SetBounds(control, bounds);
        backend::SetText(control, name);
        backend::SetTabStop(control, kind != Kind::Label);
        return control;
    }

    // The form's frame once it has been `expected` twice 100 ms apart, or
    // after 5 s: under X a window manager's answer to an earlier move or
    // resize can come late, and Wine takes the frame it tells.
    static TRect Settled(Handle* form, const TRect& expected)
    {
        TRect outer {};
        for (int wait = 0, seen = 0; wait < 50 && seen < 2; ++wait) {
            seam::ProcessEvents();
            outer = backend::OuterRect(form);
            const bool same = outer.Width == expected.Width && outer.Height == expected.Height &&
                (!kMovesForms || (outer.Left == expected.Left && outer.Top == expected.Top));
            seen = same ? seen + 1 : 0;
            if (seen < 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return outer;
    }

    // Shows the form; that it is framed is a case of its own.
    void Show(Handle* form)
    {
        backend::Show(form);
        seam::ProcessEvents();
        std::erase_if(layer.reported, [](const std::string& event) { return event.ends_with(" Framed"); });
    }

    // What was reported since the last call.
    Reports TakeReports() { return std::exchange(layer.reported, {}); }

private:
    Handle* Made(const std::string& name, Handle* handle)
    {
        made_.emplace_back(name, handle);
        return handle;
    }

    std::vector<std::pair<std::string, Handle*>> made_;
};

TEST_F(Contract, ToolkitStartsOnceAndMeasuresTheScreenAndText)
{
    EXPECT_NO_THROW(backend::Initialize());
    EXPECT_EQ(backend::ScreenDpi(), 96);  // the suite's programs start at 96 dpi
    // A desktop screen with a mouse, as the suite's are, takes the form's own
    // description; the web's touch variants have their own test.
    EXPECT_EQ(backend::LayoutVariant(), "");
    const TRect screen = backend::PrimaryScreen();
    EXPECT_GT(screen.Width, 0);
    EXPECT_GT(screen.Height, 0);

    const TFont font;
    const TFont twice {font.Name, 2 * font.Height};
    EXPECT_GE(backend::TextHeight(font), font.Height);
    EXPECT_GT(backend::TextHeight(twice), backend::TextHeight(font));
    const int w = backend::TextWidth(font, "W");
    EXPECT_GT(w, 0);
    EXPECT_EQ(backend::TextWidth(font, ""), 0);
    EXPECT_NEAR(backend::TextWidth(font, "WWWW"), 4 * w, 2);
    EXPECT_GT(backend::TextWidth(twice, "W"), w);
    // Bytes of code page 1252: an accented capital is as wide as its letter.
    EXPECT_EQ(backend::TextWidth(font, "\xC1"), backend::TextWidth(font, "A"));
}

TEST_F(Contract, WhatTheLayerSetsIsKeptAndRaisesNothing)
{
    Handle* form = Form("A");
    EXPECT_FALSE(backend::Visible(form));
    // One control of every kind, one below the other.
    std::vector<Handle*> all {form}, stops;
    for (int each = 0; each < static_cast<int>(Kind::Count); ++each)
        if (const auto kind = static_cast<Kind>(each); kind != Kind::Form) {
            all.push_back(Control(form, kind, "c" + std::to_string(each), {8, 8 + 28 * (each - 1), 200, 24}));
            if (kind != Kind::Label)
                stops.push_back(all.back());
        }
    Handle* const edit = all[static_cast<int>(Kind::Edit)];
    Handle* const button = all[static_cast<int>(Kind::Button)];
    Handle* const radio = all[static_cast<int>(Kind::RadioButton)];
    Handle* const label = all[static_cast<int>(Kind::Label)];
    backend::SetTabOrder(stops);
    const std::string text = "N\xBA 1 & <b>\x80\xFF";
    const std::string longText(300, 'x');
    // Before the windows show, and again once they do.
    for (const bool shown : {false, true}) {
        for (Handle* handle : all)
            backend::SetText(handle, text);
        if (!shown)
            Show(form);
        TakeReports();
        for (Handle* handle : all)
            EXPECT_EQ(backend::Text(handle), text) << shown;
        backend::SetIcon(form, "MAINICON");
        backend::SetIcon(form, "NO_SUCH_ICON");
        backend::SetApplicationTitle("Programa");
        EXPECT_EQ(backend::Text(form), text) << shown;

        backend::SetText(edit, longText);
        EXPECT_EQ(backend::SelectionStart(edit), 0) << shown;
        for (Handle* handle : all)
            backend::SelectAll(handle);
        for (Handle* handle : all) {
            EXPECT_EQ(backend::SelectedText(handle), handle == edit ? longText : "") << shown;
            if (handle != edit) {
                EXPECT_EQ(backend::SelectionStart(handle), 0) << shown;
            }
        }
        for (const bool checked : {true, false}) {
            backend::SetChecked(radio, checked);
            EXPECT_EQ(backend::Checked(radio), checked) << shown;
        }
        backend::SetBounds(button, {8, 56, 90, 24});
        backend::SetFont(label, {"Arial", 12});
        backend::SetTabStop(button, true);
        seam::ProcessEvents();
        EXPECT_EQ(TakeReports(), Reports {}) << shown;
    }
}

TEST_F(Contract, FocusFollowsTheTabOrderAndSaysHowItCame)
{
    Handle* form = Form("A");
    Handle* label = Control(form, Kind::Label, "Nombre", {8, 8, 60, 20});
    Handle* first = Control(form, Kind::Edit, "first", {70, 8, 100, 20});
    Handle* skipped = Control(form, Kind::Button, "skipped", {70, 36, 100, 24});
    Handle* named = Control(form, Kind::Edit, "named", {70, 64, 100, 20});
    backend::SetTabStop(skipped, false);
    backend::SetLabelFor(label, named);
    backend::SetTabOrder({named, skipped, first});
    backend::SetFocus(named);  // given when the form first shows
    EXPECT_FALSE(backend::HasFocus(named));
    Show(form);
    EXPECT_TRUE(backend::HasFocus(named));
    EXPECT_TRUE(seam::HasKeyboardFocus(named));
    const Reports shown = TakeReports();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("named Focus ", 0), 0u) << shown[0];
    EXPECT_EQ(seam::AccessibleName(named), "Nombre");

    const struct {
        const char* what;
        std::function<void()> act;
        Handle* focused;
    } steps[] = {
        {"first Focus Other", [] { seam::PressKey(TKey::Tab, {}); }, first},
        {"named Focus Other", [] { seam::PressKey(TKey::Tab, {.Shift = true}); }, named},
        {"first Focus LeftClick", [&] { seam::Click(first, true); }, first},
        {"named Focus Other", [&] { backend::SetFocus(named); }, named},
        // Qt and Win32 return once the box has closed, the focus back where
        // it was; a page returns at once, with the box shown.
        {"named Focus Activation",
            [&] {
                const auto boxes =
                    seam::WithMessageBoxes([&] { backend::ShowErrorBox("Caja", "Mensaje entero", "Mensaje"); });
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].caption, "Caja");
                EXPECT_EQ(boxes[0].shown, "Mensaje");
            },
            named},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(TakeReports(), Reports {step.what});
        for (Handle* control : {first, skipped, named}) {
            EXPECT_EQ(backend::HasFocus(control), control == step.focused) << step.what;
            EXPECT_EQ(seam::HasKeyboardFocus(control), control == step.focused) << step.what;
        }
    }
}

TEST_F(Contract, ClicksAndKeysReachTheirControlAndTheFormTheyWerePressedIn)
{
    Handle* main = Form("A");
    Handle* label = Control(main, Kind::Label, "l", {8, 8, 60, 20});
    Handle* edit = Control(main, Kind::Edit, "e", {8, 32, 200, 20});
    Handle* button = Control(main, Kind::Button, "b", {8, 56, 80, 24});
    Handle* radio = Control(main, Kind::RadioButton, "radio", {8, 84, 60, 20});
    backend::SetTabOrder({edit, button, radio});
    backend::SetMainForm(main);
    Show(main);
    TakeReports();

    const struct {
        const char* what;
        std::function<void()> act;
        bool taken;
        Reports reported;
    } cases[] = {
        {"a click on the button", [&] { seam::Click(button, true); }, false, {"b Focus LeftClick", "b Clicked"}},
        {"a right click", [&] { seam::Click(button, false); }, false, {}},
        {"Space on the button", [] { seam::PressKey(TKey::Space, {}); }, false, {"b Clicked"}},
        // TakeReports before the button sees it: it does not press it.
        {"Enter on the button, taken", [] { seam::PressKey(TKey::Enter, {}); }, true, {"A Enter"}},
        {"Esc with Shift on the button", [] { seam::PressKey(TKey::Escape, {.Shift = true}); }, false,
            {"A Escape+Shift"}},
        {"Enter in the field",
            [&] {
                backend::SetFocus(edit);
                seam::PressKey(TKey::Enter, {});
            },
            false, {"e Focus Other", "A Enter"}},
        {"Esc with Ctrl in the field", [] { seam::PressKey(TKey::Escape, {.Ctrl = true}); }, true, {"A Escape+Ctrl"}},
        {"a click on the label", [&] { seam::Click(label, true); }, false, {}},
    };
    for (const auto& c : cases) {
        layer.takeKeys = c.taken;
        c.act();
        EXPECT_EQ(TakeReports(), c.reported) << c.what;
    }

    // Whatever else a click on a radio button does (its group's own case).
    seam::Click(radio, true);
    const Reports clicked = TakeReports();
    EXPECT_EQ(std::count(clicked.begin(), clicked.end(), "radio Clicked"), 1);

    // A key pressed in another form than the main one names that form.
    Handle* other = Form("B");
    Handle* field = Control(other, Kind::Edit, "f", {8, 8, 100, 20});
    backend::SetTabOrder({field});
    backend::SetFocus(field);
    Show(other);
    ASSERT_TRUE(seam::HasKeyboardFocus(field));
    TakeReports();
    seam::PressKey(TKey::Escape, {});
    EXPECT_EQ(TakeReports(), Reports {"B Escape"});
}

TEST_F(Contract, FormIsFramedOnceWhenFirstShownAndHiddenWhenClosed)
{
    const backend::FrameStyle frames[] = {{}, {.sizeable = true}, {.systemMenu = false, .maximize = false}};
    int left = 40;
    for (const auto& frame : frames) {
        const std::string name = "F" + std::to_string(left);
        Handle* form = Form(name, {200, 100}, frame);
        bool visibleWhenFramed = false;
        TRect framed {};
        // As the layer places a form: by its outer size, once it is framed.
        layer.onFramed = [&] {
            visibleWhenFramed = backend::Visible(form);
            framed = backend::OuterRect(form);
            backend::MoveOuter(form, left, 30);
        };
        EXPECT_FALSE(backend::Visible(form)) << name;
        backend::Show(form);
        seam::ProcessEvents();
        layer.onFramed = nullptr;
        EXPECT_EQ(TakeReports(), Reports {name + " Framed"});
        EXPECT_TRUE(visibleWhenFramed) << name;
        EXPECT_TRUE(backend::Visible(form)) << name;
        EXPECT_GE(framed.Width, 200) << name;
        EXPECT_GE(framed.Height, 100) << name;
        // A window manager may take the move in after the window maps.
        const TRect outer = Settled(form, {left, 30, framed.Width, framed.Height});
        EXPECT_EQ(outer.Width, framed.Width) << name;
        EXPECT_EQ(outer.Height, framed.Height) << name;
        if (kMovesForms) {
            EXPECT_EQ(outer.Left, left) << name;
            EXPECT_EQ(outer.Top, 30) << name;
        }

        // The client size set on a shown form, whatever its frame; the frame
        // around it stays as it was.
        backend::SetClientSize(form, {240, 130});
        const TRect resized = Settled(form, {outer.Left, outer.Top, outer.Width + 40, outer.Height + 30});
        EXPECT_EQ(resized.Width, outer.Width + 40) << name;
        EXPECT_EQ(resized.Height, outer.Height + 30) << name;
        backend::MoveOuter(form, left + 20, 50);
        const TRect moved = Settled(form, {left + 20, 50, resized.Width, resized.Height});
        EXPECT_EQ(moved.Width, resized.Width) << name;
        if (kMovesForms) {
            EXPECT_EQ(moved.Left, left + 20) << name;
            EXPECT_EQ(moved.Top, 50) << name;
        }

        // Framed once only: closed and shown again, it is not framed again.
        for (int round = 0; round < 2; ++round) {
            backend::Close(form);
            EXPECT_FALSE(backend::Visible(form)) << name;
            EXPECT_EQ(TakeReports(), Reports {name + " Closed"});
            backend::Show(form);
            seam::ProcessEvents();
            EXPECT_TRUE(backend::Visible(form)) << name;
            EXPECT_EQ(TakeReports(), Reports {}) << name;
        }
        left += 100;
    }

    Handle* never = Form("never");
    backend::Close(never);
    EXPECT_FALSE(backend::Visible(never));
    EXPECT_EQ(TakeReports(), Reports {"never Closed"});
}

TEST_F(Contract, LoopRunsUntilQuitLoop)
{
    if (!kWaits)
        GTEST_SKIP() << "a page cannot wait: RunLoop leaves main, and the page's events run the program";
    Handle* form = Form("A");
    Handle* edit = Control(form, Kind::Edit, "e", {8, 8, 100, 20});
    backend::SetTabOrder({edit});
    backend::SetFocus(edit);
    layer.onFocus = [] { backend::QuitLoop(); };
    backend::Show(form);
    backend::RunLoop();
    layer.onFocus = nullptr;
    Reports reported = TakeReports();
    std::erase(reported, "A Framed");
    ASSERT_EQ(reported.size(), 1u) << ::testing::PrintToString(reported);
    EXPECT_EQ(reported[0].rfind("e Focus ", 0), 0u) << reported[0];
}

}  // namespace
