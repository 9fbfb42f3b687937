// Drives the web backend as a user would: the browser's own input, sent by
// the harness outside the page (testing.js), while the test waits.
#include "backend_testing.h"

#include "backend.h"
#include "handle.h"
#include "page.h"

#include <emscripten.h>

#include <optional>

namespace {

// Each waits for the harness's reply, the program paused meanwhile.
EM_ASYNC_JS(void, bq_settle, (), { await BQT.settle(); });
EM_ASYNC_JS(void, bq_key, (int key, int shift, int ctrl, int alt), {
    await BQT.ask({kind : "key", key : key, shift : !!shift, ctrl : !!ctrl, alt : !!alt});
    await BQT.settle();
});
EM_ASYNC_JS(void, bq_type, (const char* bytes, int length, int paste), {
    await BQT.ask({kind : paste ? "paste" : "type", text : BQ.decode(bytes, length)});
    await BQT.settle();
});
// A click in the middle of the element, or of the error box's first button;
// false for one not shown.
EM_ASYNC_JS(int, bq_click, (int element, int left), {
    var target = element ? BQ.get(element) : document.querySelector("dialog[open] button");
    if (!target || !target.getClientRects().length)
        return 0;
    await BQT.ask({kind : "click", left : !!left}, target);
    await BQT.settle();
    return 1;
});
// What the accessibility tree says of the element, or of the error box.
EM_ASYNC_JS(char*, bq_accessible, (int element, const char* property, int* length), {
    var target = element ? BQ.get(element).bqFocus || BQ.get(element) : document.querySelector("dialog[open]");
    var text = await BQT.ask({kind : "accessible", property : UTF8ToString(property)}, target);
    return BQ.encode(text || "", length);
});
EM_JS(int, bq_box_open, (), { return !!document.querySelector("dialog[open]"); });
// The open box's caption (0), shown text (1), and its buttons' (2 on).
EM_JS(char*, bq_box_text, (int which, int* length), {
    var box = document.querySelector("dialog[open]");
    var texts = [ "h2", "p" ].map(function(tag) {
        var part = box.querySelector(tag);
        return part ? part.textContent : "";
    });
    box.querySelectorAll("button").forEach(function(button) { texts.push(button.textContent); });
    return which < texts.length ? BQ.encode(texts[which], length) : 0;
});
EM_JS(int, bq_box_stop_icon, (), { return !!document.querySelector("dialog[open] .bq-stop"); });
EM_JS(int, bq_box_modal, (), { return document.querySelector("dialog[open]").matches(":modal"); });
// The box inside the page's width, and its text inside the box, none of it
// cut off.
EM_JS(int, bq_box_fits, (), {
    var box = document.querySelector("dialog[open]");
    var text = box.querySelector("p");
    var area = document.documentElement.clientWidth;
    var outer = box.getBoundingClientRect();
    return outer.left >= 0 && outer.right <= area && text.scrollWidth <= text.clientWidth &&
        text.scrollHeight <= text.clientHeight && box.scrollHeight <= box.clientHeight;
});

std::string Accessible(int element, const char* property)
{
    int length = 0;
    char* bytes = bq_accessible(element, property, &length);
    return platform::web::Taken(bytes, length);
}

// The open box's text `which` (bq_box_text); none past its last button.
std::optional<std::string> BoxText(int which)
{
    int length = 0;
    char* bytes = bq_box_text(which, &length);
    return bytes ? std::optional(platform::web::Taken(bytes, length)) : std::nullopt;
}

}  // namespace

namespace platform::backend::testing {

void Start() { Initialize(); }

void ProcessEvents() { bq_settle(); }

void PressKey(TKey key, TShiftState shift) { bq_key(static_cast<int>(key), shift.Shift, shift.Ctrl, shift.Alt); }

void Type(const std::string& bytes) { bq_type(bytes.data(), static_cast<int>(bytes.size()), false); }

void Paste(const std::string& bytes) { bq_type(bytes.data(), static_cast<int>(bytes.size()), true); }

void Click(Handle* control, bool leftButton) { bq_click(control->element, leftButton); }

bool HasKeyboardFocus(Handle* control) { return HasFocus(control); }

std::string AccessibleName(Handle* control) { return Accessible(control->element, "name"); }

std::vector<MessageBoxSeen> WithMessageBoxes(const std::function<void()>& action)
{
    // The page's box leaves the program running: it is open when the
    // action returns.
    action();
    ProcessEvents();
    std::vector<MessageBoxSeen> seen;
    while (bq_box_open()) {
        MessageBoxSeen& entry = seen.emplace_back();
        entry.caption = BoxText(0).value_or("");
        entry.shown = BoxText(1).value_or("");
        for (int which = 2; std::optional<std::string> text = BoxText(which); ++which)
            entry.buttons.push_back(*text);
        entry.text = Accessible(0, "description");
        entry.stopIcon = bq_box_stop_icon();
        entry.modal = bq_box_modal();
        entry.fitsOnScreen = bq_box_fits();
        // A box that cannot be closed is left for the test to find.
        if (!bq_click(0, true))
            break;
    }
    return seen;
}

}  // namespace platform::backend::testing
