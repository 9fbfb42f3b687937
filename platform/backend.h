#pragma once

// The seam between the neutral layer and one toolkit. Each backend folder
// implements every function here; nothing above the layer includes this.
// A backend learns about the layer only through these calls: it reads none
// of the layer's globals.

#include "font.h"
#include "geometry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TControl;
class TForm;

namespace platform::backend {

struct Handle;  // the toolkit's window behind a form or control

// What a handle is. Each layer has one table of kinds, a row for each in this
// order; Count is no kind but their number.
enum class Kind { Form, Label, Edit, Button, RadioButton, Count };

// Whether `rows` holds one row for each kind, in Kind's order: each table of
// kinds is checked with it at compile time, so a kind without its row fails
// the build.
template <class Row, std::size_t N> constexpr bool OneRowPerKind(const Row (&rows)[N])
{
    if (N != static_cast<std::size_t>(Kind::Count))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].kind != static_cast<Kind>(i))
            return false;
    return true;
}

// Where toolkits differ in what they can do. The layer and the tests read
// this rather than asking which toolkit it is; a function below that one of
// these covers does nothing where it is false.
struct Abilities {
    // Forms have a frame of their own (SetFrame) and stand where MoveOuter
    // puts them; a page's style places its forms, with no frame to drag.
    bool framedMovableForms = true;
    // A loop of its own (RunLoop), and a modal box waited for until it
    // closes; a page returns to the browser instead.
    bool waits = true;
    // Tab after a form's last control comes back to its first; a page hands
    // the focus on to the browser.
    bool tabWrapsInForm = true;
    // Something outside the forms carries the program's title
    // (SetApplicationTitle): a taskbar button of its own.
    bool applicationTitle = false;
    // Other layouts of a form for other screens (LayoutVariant).
    bool layoutVariants = false;
    // Text at another density takes that density's share of room, to the
    // pixel: a form then scales by the density's ratio, not by its font's
    // measured height, whose rounding at two sizes would move it. A page:
    // the browser lays text out in CSS pixels at every density, as it lays
    // out the form it shows before the program runs.
    bool textScalesWithDensity = false;
    // What a screen reader reads of an error box's text: all of it, what the
    // box shows (a long text cut), or all of it with each run of blanks read
    // as one.
    enum class BoxReading { Whole, AsShown, BlanksAsOne } boxReading = BoxReading::Whole;
};
// This toolkit's; the same from start to end.
const Abilities& Toolkit();

// Starts the toolkit; a second call does nothing. Throws std::runtime_error
// when it cannot start.
void Initialize();
// The primary screen's density, in dots per inch.
int ScreenDpi();
// Which of a form's stored descriptions fits the screen: empty for the
// form's own, or the name of a variant made for another kind of screen
// ("touch"), which a form without it ignores. Where Toolkit().layoutVariants.
std::string LayoutVariant();
// The primary screen, in desktop coordinates.
TRect PrimaryScreen();
// The height of a line of text in the font, in pixels: at least its Height.
int TextHeight(const TFont& font);
// The width of the text, bytes of code page 1252, in the font, in pixels.
int TextWidth(const TFont& font, const std::string& text);
// The text the program is known by outside its windows, where the toolkit
// shows one (a taskbar button); no form's caption changes.
void SetApplicationTitle(const std::string& title);
// The form the program stands for (its taskbar entry), or null when it has
// none any more.
void SetMainForm(Handle* form);

// A form's window, hidden until Show; its events name `form`.
Handle* CreateForm(TForm* form);
// A control of `kind` on `form`, which already exists; its events name
// `control`.
Handle* CreateControl(Kind kind, TControl* control, Handle* form);
// Destroys a form's or control's window, a form's controls before the form.
// No event names it from then on.
void Destroy(Handle* handle);

// A control's bounds in its form's client area.
void SetBounds(Handle* control, const TRect& bounds);
// A form's client size, its position aside; on a shown form too, whatever
// its frame, which grows or shrinks with it.
void SetClientSize(Handle* form, TSize size);
// The font a control's text is drawn in. On a form nothing shows it: the
// layer gives each control its own.
void SetFont(Handle* handle, const TFont& font);
// A form's caption, a field's text (shown from its start, the caret there),
// or a label's or button's caption; Text gives the same bytes back, before
// the form shows and after.
void SetText(Handle* handle, const std::string& text);
std::string Text(Handle* handle);
// A radio button's mark, set without raising any event. Checking one clears
// the others of its group (SetRadioGroup), as a user's click does; clearing
// the checked one leaves none checked.
void SetChecked(Handle* handle, bool checked);
bool Checked(Handle* handle);
// Whether Tab stops at the control.
void SetTabStop(Handle* handle, bool tabStop);
// Radio buttons of one form that are one group, before SetTabOrder, which
// has them side by side. The toolkit keeps the group: at most one of them
// checked, a click or an arrow key checking the one it reaches, each change
// reported through events::Toggled. Until then a radio button is in no group.
void SetRadioGroup(const std::vector<Handle*>& group);
// The form's controls in tab order: Tab and Shift+Tab follow it, passing
// those that are no tab stop. After SetLabelFor: each control's label goes
// with it.
void SetTabOrder(const std::vector<Handle*>& chain);
// Focuses the control now, or when its form first shows.
void SetFocus(Handle* handle);
// Whether the control has the keyboard focus, in the active window.
bool HasFocus(Handle* handle);
// A field's whole text selected; nothing for other controls.
void SelectAll(Handle* handle);
// A field's selected text; empty for other controls.
std::string SelectedText(Handle* handle);
// Where a field's selection starts, in characters: its caret where nothing
// is selected; 0 for other controls.
int SelectionStart(Handle* handle);
// The label that names the control for screen readers; before SetTabOrder.
void SetLabelFor(Handle* label, Handle* control);

struct FrameStyle {
    bool sizeable = false;
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};
// A form's frame, set before its first SetClientSize, which sets the client
// size under a fixed frame too. Where Toolkit().framedMovableForms.
void SetFrame(Handle* form, const FrameStyle& style);
// A form's icon from the executable's icon resource `name`; nothing happens
// when there is none.
void SetIcon(Handle* form, std::string_view name);
// Shows the form and activates it: keys go to it, to the control SetFocus
// named. The first time, once its window exists and its outer size is
// known, events::Framed follows.
void Show(Handle* form);
// Asks the form to close, as its close box does: its window hides and
// events::Closed follows, for a form never shown too.
void Close(Handle* form);
// Whether the form is shown: from Show until it closes.
bool Visible(Handle* form);
// The form's frame around its client area, in desktop coordinates.
TRect OuterRect(Handle* form);
// Moves the form's frame to a desktop position, from events::Framed on too.
// Where Toolkit().framedMovableForms.
void MoveOuter(Handle* form, int left, int top);

// Runs the event loop until QuitLoop, which closes no form. Qt and Win32
// return from it then. A web page cannot wait: it leaves main there, with
// the program kept alive, and nothing after the call runs; the page's
// events run the program, and QuitLoop tells the user that it has ended.
void RunLoop();
void QuitLoop();
// A modal box with the stop icon and one button, titled `caption`, showing
// `shown` (the message, abbreviated when too long to lay out); where the
// toolkit lets screen readers and Ctrl+C take a text of its own, they get
// `message` whole. Once it closes, the control that had the focus gets it
// back, as an activation. Qt and Win32 return once it is closed; a web page
// returns at once, with the box shown over the page, which takes no input
// until it closes: nothing after the call may wait for the user's answer.
void ShowErrorBox(const std::string& caption, const std::string& message, const std::string& shown);

}  // namespace platform::backend
