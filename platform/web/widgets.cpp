// The DOM elements behind the layer's controls, and what forms and controls
// share: bounds, font, text.

#include "backend.h"
#include "events.h"
#include "fonts.h"
#include "handle.h"
#include "page.h"

#include <emscripten.h>

#include <vector>

namespace {

EM_JS(int, bq_make_control, (const char* kind, TControl* owner, int form),
    { return BQ.makeControl(UTF8ToString(kind), owner, form); });
EM_JS(void, bq_destroy, (int element), { BQ.destroy(element); });
EM_JS(void, bq_set_bounds, (int element, int left, int top, int width, int height),
    { BQ.setBounds(element, left, top, width, height); });
EM_JS(void, bq_set_font, (int element, const char* family, int height, int stretch),
    { BQ.setFont(element, UTF8ToString(family), height, stretch); });
EM_JS(
    void, bq_set_text, (int element, const char* text, int length), { BQ.setText(element, BQ.decode(text, length)); });
EM_JS(void, bq_set_checked, (int element, int checked), { BQ.setChecked(element, !!checked); });
EM_JS(int, bq_checked, (int element), { return BQ.checked(element); });
EM_JS(void, bq_set_tab_stop, (int element, int stop), { BQ.setTabStop(element, stop); });
EM_JS(void, bq_set_radio_group, (const int* elements, int count), { BQ.setRadioGroup(BQ.ids(elements, count)); });
EM_JS(void, bq_set_tab_order, (const int* elements, int count), { BQ.setTabOrder(BQ.ids(elements, count)); });
EM_JS(void, bq_set_focus, (int element), { BQ.focus(element); });
EM_JS(int, bq_has_focus, (int element), { return BQ.hasFocus(element); });
EM_JS(void, bq_select_all, (int element), { BQ.selectAll(element); });
EM_JS(int, bq_selection_start, (int element), { return BQ.selectionStart(element); });
EM_JS(int, bq_selection_end, (int element), { return BQ.selectionEnd(element); });
EM_JS(void, bq_set_label_for, (int label, int control), { BQ.setLabelFor(label, control); });

using platform::backend::Kind;

// Every kind, once: the name widgets.js makes its element by, and what the
// element does.
struct ElementKind {
    Kind kind;
    const char* script;  // null for a form (form_window)
    bool focus;  // takes the focus
    bool field;  // a text field, with a selection and a caret
    bool checks;  // a radio button
    bool names;  // a label, which names a control
};

constexpr ElementKind kElementKinds[] = {
    {Kind::Form, nullptr, false, false, false, false},
    {Kind::Label, "label", false, false, false, true},
    {Kind::Edit, "edit", true, true, false, false},
    {Kind::Button, "button", true, false, false, false},
    {Kind::RadioButton, "radio", true, false, true, false},
};
static_assert(platform::backend::OneRowPerKind(kElementKinds), "a row for each Kind, in its order");

const ElementKind& ElementKindOf(Kind kind) { return kElementKinds[static_cast<std::size_t>(kind)]; }

std::vector<int> Elements(const std::vector<platform::backend::Handle*>& handles)
{
    std::vector<int> elements;
    for (platform::backend::Handle* handle : handles)
        elements.push_back(handle->element);
    return elements;
}

}  // namespace

// What the page calls when the user acts on a control; each returns into the
// browser's event dispatch, so events:: keeps every exception on this side.
extern "C" {

EMSCRIPTEN_KEEPALIVE void bq_clicked(TControl* control) { platform::events::Clicked(control); }

EMSCRIPTEN_KEEPALIVE void bq_toggled(TControl* control) { platform::events::Toggled(control); }

EMSCRIPTEN_KEEPALIVE void bq_focus_received(TControl* control, int cause)
{
    platform::events::FocusReceived(control, static_cast<TFocusCause>(cause));
}

}  // extern "C"

namespace platform::backend {

Handle* CreateControl(Kind kind, TControl* control, Handle* form)
{
    return new Handle {.element = bq_make_control(ElementKindOf(kind).script, control, form->element),
        .control = control,
        .kind = kind};
}

void Destroy(Handle* handle)
{
    bq_destroy(handle->element);
    delete handle;
}

void SetBounds(Handle* control, const TRect& bounds)
{
    bq_set_bounds(control->element, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void SetFont(Handle* handle, const TFont& font)
{
    bq_set_font(handle->element, web::CssFamily(font.Name).c_str(), font.Height, font.Stretch);
}

void SetText(Handle* handle, const std::string& text)
{
    const web::PageText utf8(text, ElementKindOf(handle->kind).field ? web::Shown::InField : web::Shown::AsText);
    bq_set_text(handle->element, utf8.data(), utf8.size());
}

std::string Text(Handle* handle)
{
    return ElementKindOf(handle->kind).field ? web::FieldText(handle->element) : web::ElementText(handle->element);
}

void SetChecked(Handle* handle, bool checked)
{
    if (ElementKindOf(handle->kind).checks)
        bq_set_checked(handle->element, checked);
}

bool Checked(Handle* handle) { return ElementKindOf(handle->kind).checks && bq_checked(handle->element); }

void SetTabStop(Handle* handle, bool tabStop)
{
    if (ElementKindOf(handle->kind).focus)
        bq_set_tab_stop(handle->element, tabStop);
}

// One name makes them one group to the browser (widgets.js).
void SetRadioGroup(const std::vector<Handle*>& group)
{
    const std::vector<int> elements = Elements(group);
    bq_set_radio_group(elements.data(), static_cast<int>(elements.size()));
}

void SetTabOrder(const std::vector<Handle*>& chain)
{
    const std::vector<int> elements = Elements(chain);
    bq_set_tab_order(elements.data(), static_cast<int>(elements.size()));
}

void SetFocus(Handle* handle) { bq_set_focus(handle->element); }

bool HasFocus(Handle* handle) { return ElementKindOf(handle->kind).focus && bq_has_focus(handle->element); }

void SelectAll(Handle* handle)
{
    if (ElementKindOf(handle->kind).field)
        bq_select_all(handle->element);
}

std::string SelectedText(Handle* handle)
{
    if (!ElementKindOf(handle->kind).field)
        return {};
    // Positions count UTF-16 units; every character a field holds is one.
    const std::string text = Text(handle);
    const auto start = static_cast<std::size_t>(bq_selection_start(handle->element));
    const auto end = static_cast<std::size_t>(bq_selection_end(handle->element));
    return start < end && end <= text.size() ? text.substr(start, end - start) : std::string();
}

int SelectionStart(Handle* handle)
{
    return ElementKindOf(handle->kind).field ? bq_selection_start(handle->element) : 0;
}

void SetLabelFor(Handle* label, Handle* control)
{
    if (ElementKindOf(label->kind).names)
        bq_set_label_for(label->element, control ? control->element : 0);
}

}  // namespace platform::backend
