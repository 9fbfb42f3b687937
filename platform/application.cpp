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

void TApplication::Initialize() { platform::backend::Initialize(); }

void TApplication::SetMainForm(TForm* form)
{
    mainForm_ = form;
    form->OnClose = [] { platform::backend::QuitLoop(); };
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    platform::backend::RunLoop();
    // Release the windows while the toolkit is still whole, not at exit.
    mainForm_ = nullptr;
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

void TApplication::ShowException(const std::string& message)
{
    platform::backend::ShowErrorBox(Title, WithFullStop(message));
}
