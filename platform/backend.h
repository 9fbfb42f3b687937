#pragma once

// The seam between the neutral layer and one toolkit. Each backend folder
// implements every function here; nothing above the layer includes this.

#include "font.h"
#include "geometry.h"

#include <span>
#include <string>
#include <vector>

class TControl;
class TForm;

namespace platform::backend {

struct Handle;  // the toolkit's window behind a form or control

enum class Kind { Label, Edit, Button, RadioButton };

void Initialize();  // throws std::runtime_error when the toolkit cannot start
int ScreenDpi();
TRect PrimaryScreen();  // in desktop coordinates
int TextHeight(const TFont& font);
int TextWidth(const TFont& font, const std::string& text);

Handle* CreateForm(TForm* form);
Handle* CreateControl(Kind kind, TControl* control, Handle* form);
void Destroy(Handle* handle);

void SetBounds(Handle* handle, const TRect& bounds);  // of a form: the client size
void SetFont(Handle* handle, const TFont& font);
void SetText(Handle* handle, const std::string& text);
std::string Text(Handle* handle);
void SetChecked(Handle* handle, bool checked);
bool Checked(Handle* handle);
void SetTabStop(Handle* handle, bool tabStop);
void SetTabOrder(const std::vector<Handle*>& chain);
void SetFocus(Handle* handle);
bool HasFocus(Handle* handle);
void SelectAll(Handle* handle);
std::string SelectedText(Handle* handle);
int CaretPosition(Handle* handle);
void SetLabelFor(Handle* label, Handle* control);

struct FrameStyle {
    bool sizeable = false;
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};
void SetFrame(Handle* form, const FrameStyle& style);
void SetIcon(Handle* form, std::span<const unsigned char> ico);
void Show(Handle* form);
void Close(Handle* form);
bool Visible(Handle* form);
TRect OuterRect(Handle* form);
void MoveOuter(Handle* form, int left, int top);

void RunLoop();
void QuitLoop();
// A modal box with the stop icon and one button, titled `caption`, showing
// `shown` (the message, abbreviated when too long to lay out); where the
// toolkit lets screen readers and Ctrl+C take a text of its own, they get
// `message` whole. Gives the active window and focus back when it closes.
void ShowErrorBox(const std::string& caption, const std::string& message, const std::string& shown);

}  // namespace platform::backend
