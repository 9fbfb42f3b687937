#include "backend.h"
#include "forms.h"

namespace {
TApplication instance;
}

TApplication* Application = &instance;

std::string WithFullStop(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

TApplication::TApplication() : TComponent(nullptr) {}

// Its forms go while it is still an application: they tell it so.
TApplication::~TApplication() { DestroyComponents(); }

void TApplication::Initialize() { platform::backend::Initialize(); }

void TApplication::QuitLoop() { platform::backend::QuitLoop(); }

void TApplication::ComponentMade(TComponent* component)
{
    auto* form = dynamic_cast<TForm*>(component);
    if (mainForm_ || !form)
        return;
    mainForm_ = form;
    platform::backend::SetMainForm(form->Handle());
    if (platform::backend::Toolkit().applicationTitle)
        platform::backend::SetApplicationTitle(Title);
}

void TApplication::ComponentGoing(TComponent* component)
{
    if (component != mainForm_)
        return;
    mainForm_ = nullptr;
    platform::backend::SetMainForm(nullptr);
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    platform::backend::RunLoop();
    // Release the windows while the toolkit is still whole, not at exit.
    DestroyComponents();
}

void TApplication::HandleException(std::exception_ptr error)
{
    std::string message = "Error desconocido";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    ShowException(message);
}

namespace {

// A pasted count text can be megabytes long; laying that out would freeze
// the program for seconds. The box shows both ends of it, around an ellipsis.
std::string Abbreviated(std::string text)
{
    constexpr std::size_t kShown = 1024;
    if (text.size() > kShown)
        text = text.substr(0, kShown / 2) + '\x85' + text.substr(text.size() - (kShown / 2 - 1));
    return text;
}

}  // namespace

void TApplication::ShowException(const std::string& message)
{
    const std::string text = WithFullStop(message);
    platform::backend::ShowErrorBox(Title, text, Abbreviated(text));
}
