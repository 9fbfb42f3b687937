// The DOM elements behind the layer's controls, and what forms and controls
// share: bounds, font, text.
#include "backend.h"
#include "handle.h"
#include "page.h"

#include <emscripten.h>

#include <vector>

namespace {

EM_JS(int, bq_make_control, (int kind, TControl* owner, int form), { return BQ.makeControl(kind, owner, form); });
EM_JS(void, bq_destroy, (int element), {
    var gone = BQ.get(element);
    if (gone)
        gone.remove();
    BQ.elements[element] = null;
});
EM_JS(void, bq_set_bounds, (int element, int left, int top, int width, int height),
    { BQ.setBounds(element, left, top, width, height); });
EM_JS(void, bq_set_font, (int element, const char* name, int height), {
    var style = BQ.get(element).style;
    style.fontFamily = BQ.fontFamily(UTF8ToString(name));
    style.fontSize = BQ.css(height);
});
EM_JS(void, bq_set_text, (int element, const char* bytes, int length),
    { BQ.setText(element, BQ.decode(bytes, length)); });
EM_JS(void, bq_set_checked, (int element, int checked), { BQ.get(element).bqFocus.checked = !!checked; });
EM_JS(int, bq_checked, (int element), { return BQ.get(element).bqFocus.checked; });
EM_JS(void, bq_set_tab_stop, (int element, int stop), { BQ.get(element).bqFocus.tabIndex = stop ? 0 : -1; });
EM_JS(void, bq_set_tab_order, (const int* elements, int count),
    { BQ.setTabOrder(Array.from(HEAP32.subarray(elements >> 2, (elements >> 2) + count))); });
EM_JS(void, bq_set_focus, (int element), { BQ.focus(BQ.get(element)); });
EM_JS(int, bq_has_focus, (int element), { return BQ.get(element).bqFocus == document.activeElement; });
// Not select(), which focuses the field too.
EM_JS(void, bq_select_all, (int element), {
    var field = BQ.get(element);
    field.setSelectionRange(0, field.value.length);
});
EM_JS(int, bq_selection_start, (int element), { return BQ.get(element).selectionStart; });
EM_JS(int, bq_selection_end, (int element), { return BQ.get(element).selectionEnd; });
EM_JS(void, bq_set_label_for, (int label, int control), {
    var target = control ? BQ.get(control) : null;
    BQ.get(label).htmlFor = target ? target.bqFocus.id : "";
    if (target)
        target.bqLabel = BQ.get(label);
});

}  // namespace

namespace platform::backend {

Handle* CreateControl(Kind kind, TControl* control, Handle* form)
{
    return new Handle {
        .element = bq_make_control(static_cast<int>(kind), control, form->element), .control = control, .kind = kind};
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

void SetFont(Handle* handle, const TFont& font) { bq_set_font(handle->element, font.Name.c_str(), font.Height); }

void SetText(Handle* handle, const std::string& text)
{
    bq_set_text(handle->element, text.data(), static_cast<int>(text.size()));
}

std::string Text(Handle* handle) { return web::ElementText(handle->element); }

// Radio buttons of one name are one group to the browser; setting one's
// check here raises no event, though the browser clears the others.
void SetChecked(Handle* handle, bool checked)
{
    if (handle->kind == Kind::RadioButton)
        bq_set_checked(handle->element, checked);
}

bool Checked(Handle* handle) { return handle->kind == Kind::RadioButton && bq_checked(handle->element); }

void SetTabStop(Handle* handle, bool tabStop)
{
    if (handle->kind != Kind::Label && handle->kind != Kind::Form)
        bq_set_tab_stop(handle->element, tabStop);
}

// Every radio button of a form shares one name (page.js): the arrow keys
// move the check among them, and Tab stops at the checked one.
void SetRadioGroup(const std::vector<Handle*>&) {}

void SetTabOrder(const std::vector<Handle*>& chain)
{
    std::vector<int> elements;
    for (Handle* handle : chain)
        elements.push_back(handle->element);
    bq_set_tab_order(elements.data(), static_cast<int>(elements.size()));
}

void SetFocus(Handle* handle) { bq_set_focus(handle->element); }

bool HasFocus(Handle* handle) { return handle->kind != Kind::Label && bq_has_focus(handle->element); }

void SelectAll(Handle* handle)
{
    if (handle->kind == Kind::Edit)
        bq_select_all(handle->element);
}

std::string SelectedText(Handle* handle)
{
    if (handle->kind != Kind::Edit)
        return {};
    // Positions count UTF-16 units; every character a field holds is one.
    const std::string text = Text(handle);
    const auto start = static_cast<std::size_t>(bq_selection_start(handle->element));
    const auto end = static_cast<std::size_t>(bq_selection_end(handle->element));
    return start < end && end <= text.size() ? text.substr(start, end - start) : std::string();
}

int CaretPosition(Handle* handle) { return handle->kind == Kind::Edit ? bq_selection_end(handle->element) : 0; }

void SetLabelFor(Handle* label, Handle* control)
{
    if (label->kind == Kind::Label)
        bq_set_label_for(label->element, control ? control->element : 0);
}

}  // namespace platform::backend
