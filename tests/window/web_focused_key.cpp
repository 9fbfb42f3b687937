// A key seen by the focused element: the form's own listener, which comes
// first, stops a key it takes.
#include "focused_key.h"

#include <emscripten.h>

namespace {

EM_JS(void, watch_focused_key, (int escape), {
    var watch = {};
    watch.element = document.activeElement;
    watch.key = escape ? "Escape" : "Enter";
    watch.seen = false;
    watch.listener = function(event) { watch.seen = watch.seen || event.key == watch.key; };
    if (watch.element)
        watch.element.addEventListener("keydown", watch.listener);
    BQ.focusedKeyWatch = watch;
});
EM_JS(int, focused_key_seen, (), {
    var watch = BQ.focusedKeyWatch;
    if (watch.element)
        watch.element.removeEventListener("keydown", watch.listener);
    return watch.seen;
});

}  // namespace

bool FocusedControlGot(TKey key, const std::function<void()>& press)
{
    watch_focused_key(key == TKey::Escape);
    press();
    return focused_key_seen() != 0;
}
