// Drives the web backend as a user would: the browser's own input, sent by
// the harness outside the page (simulated_user.js), while the test waits.

#include "backend_testing.h"

#include "backend.h"
#include "handle.h"
#include "page.h"

#include <emscripten.h>

#include <optional>

namespace {

// Each waits for the harness's reply, the program paused meanwhile.
EM_ASYNC_JS(void, bq_settle, (), { await BQT.settle(); });
EM_ASYNC_JS(void, bq_key, (int key, int shift, int ctrl, int alt), { await BQT.key(key, !!shift, !!ctrl, !!alt); });
EM_ASYNC_JS(
    void, bq_type, (const char* text, int length, int paste), { await BQT.type(BQ.decode(text, length), !!paste); });
EM_ASYNC_JS(int, bq_click, (int element, int left), { return await BQT.click(element, !!left); });
EM_ASYNC_JS(char16_t*, bq_accessible, (int element, const char* property, int* length),
    { return BQ.encode(await BQT.accessible(element, UTF8ToString(property)), length); });
EM_JS(int, bq_box_open, (), { return BQT.boxOpen(); });
EM_JS(char16_t*, bq_box_text, (int which, int* length), { return BQT.boxText(which, length); });
EM_JS(int, bq_box_stop_icon, (), { return BQT.boxStopIcon(); });
EM_JS(int, bq_box_modal, (), { return BQT.boxModal(); });
EM_JS(int, bq_box_fits, (), { return BQT.boxFits(); });

std::string Accessible(int element, const char* property)
{
    int length = 0;
    char16_t* units = bq_accessible(element, property, &length);
    return platform::web::TakeText(units, length);
}

// The open box's text `which` (bq_box_text); none past its last button.
std::optional<std::string> BoxText(int which)
{
    int length = 0;
    char16_t* units = bq_box_text(which, &length);
    return units ? std::optional(platform::web::TakeText(units, length)) : std::nullopt;
}

// The text as typed, or pasted through the clipboard.
void Enter(const std::string& bytes, bool paste)
{
    const platform::web::PageText text(bytes);
    bq_type(text.data(), text.size(), paste);
}

}  // namespace

namespace platform::backend::testing {

void Start() { Initialize(); }

void ProcessEvents() { bq_settle(); }

void PressKey(TKey key, TShiftState shift) { bq_key(static_cast<int>(key), shift.Shift, shift.Ctrl, shift.Alt); }

void Type(const std::string& bytes) { Enter(bytes, false); }

void Paste(const std::string& bytes) { Enter(bytes, true); }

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
