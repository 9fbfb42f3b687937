#pragma once

#include "classes.h"
#include "controls.h"
#include "form_description.h"

#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class TPosition { poDesigned, poScreenCenter };

// A top-level window built from a stored description, which is looked up by
// the form's class name.
class TForm : public TComponent, public ControlParent {
public:
    using EventTable = std::map<std::string, TNotifyEvent, std::less<>>;

    ~TForm() override;

    std::string Caption() const;
    TSize ClientSize() const { return clientSize_; }
    const TFont& Font() const { return font_; }

    // Tab stops in tab order; the radio buttons take part through the checked one.
    std::vector<TWinControl*> TabStops() const;
    TWinControl* ActiveControl() const;
    TButton* CancelButton() const;

    void Show();
    void Close();
    bool Visible() const;

    // Set by the application on its main form.
    std::function<void()> OnClose;

protected:
    TForm(TComponent* AOwner, std::string_view className, const EventTable& handlers);

    template <class T> void Bind(T*& field, std::string_view name)
    {
        field = dynamic_cast<T*>(FindComponent(name));
        if (!field)
            throw std::logic_error(
                "the window description has no control " + std::string(name) + " of the declared kind");
    }

private:
    friend struct FormEvents;

    void Build(const EventTable& handlers);
    // The window itself: frame, caption, icon, position.
    void SetUpWindow();
    void CreateControls(const EventTable& handlers);
    void ConnectLabels();
    void SetTabOrder();
    // Font, client size and control bounds for a screen of this density, from
    // the description the screen asks for (backend::LayoutVariant).
    void LayOut(int dpi);
    FormDescription Shape() const;
    void Place();

    FormDescription description_;  // the whole stored description, kept to lay the form out again at another density
    int dpi_ = 0;  // the density it was last laid out for
    TSize clientSize_;
    TFont font_;
    TPosition position_ = TPosition::poDesigned;
    bool shown_ = false;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the toolkit; throws std::runtime_error when it cannot (no display).
    void Initialize();

    // What the program is known by outside its windows (the taskbar); set
    // before the main form is made.
    std::string Title;

    // The main form ends the loop when it closes.
    template <class T> void CreateForm(T*& reference)
    {
        reference = new T(this);
        if (reference == mainForm_)
            reference->OnClose = [] { QuitLoop(); };
    }

    // The first form still alive; it stands for the program.
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until it closes.
    void Run();

    // Errors that escape an event handler end up here: the error box shows
    // what() of a std::exception.
    void HandleException(std::exception_ptr error);
    // The error box: the message with a full stop added, titled with Title.
    void ShowException(const std::string& message);

protected:
    // The first form made becomes the main form, until it goes.
    void ComponentMade(TComponent* component) override;
    void ComponentGoing(TComponent* component) override;

private:
    static void QuitLoop();

    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

// Appends "." unless the text is empty or already ends in a code up to '.'.
std::string WithFullStop(std::string message);
