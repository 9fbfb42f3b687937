// Forms whose code and stored description do not agree, and errors that are
// no std::exception: a clear message each time, and the program goes on.
#include "forms.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace t = platform::testing;

namespace {

// A form of the main window's description, with its own handlers.
class MainDescriptionForm : public TForm {
public:
    explicit MainDescriptionForm(TNotifyEvent onCalcular)
        : TForm(Application, "TformMenuPrincipal", {{"bCalcularClick", onCalcular}, {"Button1Click", [](TObject*) {}}})
    {
    }
    using TForm::Bind;
};

// A form of a description of its own.
class DescribedForm : public TForm {
public:
    explicit DescribedForm(std::string_view className) : TForm(Application, className, {}) {}
};

// The message of what `action` throws, or "" when it throws nothing.
template <class Error> std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Form, AKeyTheLayerDoesNotKnowIsRefusedByName)
{
    const struct {
        std::string_view className;
        std::string refused;
    } cases[] = {
        {"TUnknownKeyForm", "Label1.WordWrap = True is not supported"},  // a control's
        {"TUnknownFormKeyForm", "formUnknownFormKey.KeyPreview = True is not supported"},  // the form's own
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf<std::runtime_error>([&] { DescribedForm form(c.className); });
        EXPECT_NE(error.find(c.refused), std::string::npos) << c.className << ": " << error;
        // The form that failed left nothing behind: the next one is the main form.
        EXPECT_EQ(Application->MainForm(), nullptr) << c.className;
        MainDescriptionForm next([](TObject*) {});
        EXPECT_EQ(Application->MainForm(), &next) << c.className;
    }
}

TEST(Form, BindingAControlTheDescriptionDoesNotHoldIsRefusedByName)
{
    MainDescriptionForm form([](TObject*) {});
    TEdit* edit = nullptr;
    TButton* button = nullptr;
    EXPECT_NE(
        ErrorOf<std::logic_error>([&] { form.Bind(edit, "txtNoExiste"); }).find("txtNoExiste"), std::string::npos);
    EXPECT_EQ(edit, nullptr);
    // A control of another kind than the code declares.
    EXPECT_NE(
        ErrorOf<std::logic_error>([&] { form.Bind(button, "txtNumSumar"); }).find("txtNumSumar"), std::string::npos);
    EXPECT_EQ(button, nullptr);
    form.Bind(edit, "txtNumSumar");
    EXPECT_EQ(edit->Name, "txtNumSumar");
}

TEST(Form, AnErrorFromAHandlerIsShownAndTheWindowStays)
{
    Application->Title = "Brenvik Quilmera";
    const struct {
        TNotifyEvent handler;
        std::string shown;
    } cases[] = {
        {[](TObject*) { throw std::runtime_error("sin memoria"); }, "sin memoria."},
        {[](TObject*) { throw 42; }, "Error desconocido."},
    };
    for (const auto& c : cases) {
        MainDescriptionForm form(c.handler);
        form.Show();
        t::ProcessEvents();
        TButton* calcular = nullptr;
        form.Bind(calcular, "bCalcular");
        const auto boxes = t::WithMessageBoxes([&] { t::Click(calcular); });
        ASSERT_EQ(boxes.size(), 1u) << c.shown;
        EXPECT_EQ(boxes[0].caption, "Brenvik Quilmera");
        EXPECT_EQ(boxes[0].text, c.shown);
        EXPECT_TRUE(boxes[0].stopIcon);
        EXPECT_TRUE(form.Visible());
    }
}
