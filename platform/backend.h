#pragma once

// The seam between the neutral layer and one toolkit. Each backend folder
// implements every function here; nothing above the layer includes this.
// A backend learns about the layer only through these calls: it reads none
// of the layer's globals.

#include "font.h"
#include "geometry.h"

#include <string>
#include <string_view>
#include <vector>

class TControl;
class TForm;

namespace platform::backend {

struct Handle;  // the toolkit's window behind a form or control

enum class Kind { Form, Label, Edit, Button, RadioButton };

// Starts the toolkit once; throws std::runtime_error when it cannot.
void Initialize();
// The primary screen's density, in dots per inch.
int ScreenDpi();
// The primary screen, in desktop coordinates.
TRect PrimaryScreen();
// The height of a line of text in the font, in pixels.
int TextHeight(const TFont& font);
// The width of the text in the font, in pixels.
int TextWidth(const TFont& font, const std::string& text);
// The text the program is known by outside its windows (the taskbar).
void SetApplicationTitle(const std::string& title);
// The form the program stands for (its taskbar entry), or null when it has
// none any more.
void SetMainForm(Handle* form);

// A form's window, hidden; `form` gets its events.
Handle* CreateForm(TForm* form);
// A control of `kind` on `form`, which already exists; `control` gets its events.
Handle* CreateControl(Kind kind, TControl* control, Handle* form);
// Destroys a form's or control's window; a form's controls go first.
void Destroy(Handle* handle);

// A control's bounds in its form.
void SetBounds(Handle* control, const TRect& bounds);
// A form's client size, its position aside. After SetFrame: a fixed frame
// fixes the size set here.
void SetClientSize(Handle* form, TSize size);
// The font a control's text is drawn in; a label fits its text to it again.
// On a form nothing shows it: the layer gives each control its own.
void SetFont(Handle* handle, const TFont& font);
// A form's caption, a field's text (shown from its start, the caret there),
// or a label's or button's caption.
void SetText(Handle* handle, const std::string& text);
std::string Text(Handle* handle);
// A radio button's mark, set without raising any event.
void SetChecked(Handle* handle, bool checked);
bool Checked(Handle* handle);
// Whether Tab stops at the control.
void SetTabStop(Handle* handle, bool tabStop);
// Radio buttons of one form that are one group, before SetTabOrder, which
// has them side by side: the arrow keys move the check among them. A check
// set through SetChecked clears none of the others.
void SetRadioGroup(const std::vector<Handle*>& group);
// The form's controls in tab order. After SetLabelFor: each control's label
// goes with it.
void SetTabOrder(const std::vector<Handle*>& chain);
// Focuses the control now, or when its form first shows.
void SetFocus(Handle* handle);
bool HasFocus(Handle* handle);
// A field's whole text selected; nothing for other controls.
void SelectAll(Handle* handle);
// A field's selected text; empty for other controls.
std::string SelectedText(Handle* handle);
// A field's caret, in characters; 0 for other controls.
int CaretPosition(Handle* handle);
// The label that names the control for screen readers; before SetTabOrder.
void SetLabelFor(Handle* label, Handle* control);

struct FrameStyle {
    bool sizeable = false;
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};
// A form's frame; before SetBounds, which then keeps a fixed frame's size.
// Nothing on the web: a page's form has no frame to drag, menu or buttons.
void SetFrame(Handle* form, const FrameStyle& style);
// A form's icon from the executable's icon resource `name`; the backend
// finds and decodes it. Nothing happens when there is none.
void SetIcon(Handle* form, std::string_view name);
// Shows the form and activates it. The first time, events::Framed follows
// once its outer size is known.
void Show(Handle* form);
// Asks the form to close, as its close box does: its window hides and
// events::Closed follows, for a form never shown too.
void Close(Handle* form);
// Whether the form is shown, minimised or not: from Show until it closes.
bool Visible(Handle* form);
// The form's frame, in desktop coordinates.
TRect OuterRect(Handle* form);
// Moves the form's frame to a desktop position. Nothing on the web: a page
// is no desktop, and keeps its forms centred as the browser's window resizes.
void MoveOuter(Handle* form, int left, int top);

// Runs the event loop until QuitLoop. Qt and Win32 return from it then. A
// web page cannot wait: it leaves main there, with the program kept alive,
// and nothing after the call runs; the page's events run the program, and
// QuitLoop tells the user that it has ended.
void RunLoop();
void QuitLoop();
// A modal box with the stop icon and one button, titled `caption`, showing
// `shown` (the message, abbreviated when too long to lay out); where the
// toolkit lets screen readers and Ctrl+C take a text of its own, they get
// `message` whole. Gives the active window and focus back when it closes.
// Qt and Win32 return once it is closed; a web page returns at once, with
// the box shown over the page, which takes no input until it closes.
void ShowErrorBox(const std::string& caption, const std::string& message, const std::string& shown);

}  // namespace platform::backend
