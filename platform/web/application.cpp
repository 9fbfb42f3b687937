// The page behind TApplication: start-up, loop and screen.
#include "backend.h"
#include "events.h"
#include "handle.h"

#include <emscripten.h>

#include <cmath>
#include <stdexcept>

namespace {

EM_JS(int, bq_start, (), {
    if (typeof document == "undefined")
        return 0;
    BQ.start();
    return 1;
});
EM_JS(double, bq_device_pixel_ratio, (), { return BQ.dpr(); });
EM_JS(int, bq_screen_width, (), { return Math.round(document.documentElement.clientWidth * BQ.dpr()); });
EM_JS(int, bq_screen_height, (), { return Math.round(document.documentElement.clientHeight * BQ.dpr()); });
EM_JS(void, bq_set_main_form, (int element), { BQ.mainForm = element; });
EM_JS(void, bq_quit, (), { BQ.quit(); });

}  // namespace

// What the page calls when the user acts; each returns into the browser's
// event dispatch, so events:: keeps every exception on this side.
extern "C" {

EMSCRIPTEN_KEEPALIVE void bq_clicked(TControl* control) { platform::events::Clicked(control); }

EMSCRIPTEN_KEEPALIVE void bq_toggled(TControl* control) { platform::events::Toggled(control); }

EMSCRIPTEN_KEEPALIVE void bq_focus_received(TControl* control, int cause)
{
    platform::events::FocusReceived(control, static_cast<TFocusCause>(cause));
}

EMSCRIPTEN_KEEPALIVE int bq_key_down(TForm* form, int key, int shift, int ctrl, int alt)
{
    return platform::events::KeyDown(form, static_cast<TKey>(key), {shift != 0, ctrl != 0, alt != 0});
}

EMSCRIPTEN_KEEPALIVE void bq_framed(TForm* form) { platform::events::Framed(form); }

EMSCRIPTEN_KEEPALIVE void bq_density_changed(TForm* form, int dpi) { platform::events::DensityChanged(form, dpi); }

}  // extern "C"

namespace platform::backend {

void Initialize()
{
    static bool started = false;
    if (started)
        return;
    if (!bq_start())
        throw std::runtime_error("brenvik-quilmera: the web version runs in a browser page.");
    started = true;
}

// The page's device pixels per CSS pixel, browser zoom included, as a density.
int ScreenDpi() { return static_cast<int>(std::lround(96 * bq_device_pixel_ratio())); }

TRect PrimaryScreen() { return {0, 0, bq_screen_width(), bq_screen_height()}; }

// The page's title is the main form's caption.
void SetApplicationTitle(const std::string&) {}

void SetMainForm(Handle* form) { bq_set_main_form(form ? form->element : 0); }

// A page cannot wait: main leaves here with the runtime kept alive, and the
// program goes on from the page's events.
void RunLoop() { emscripten_exit_with_live_runtime(); }

void QuitLoop() { bq_quit(); }

}  // namespace platform::backend
