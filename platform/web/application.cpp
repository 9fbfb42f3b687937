// The page behind TApplication: start-up, loop and screen.

#include "backend.h"
#include "fonts.h"
#include "handle.h"
#include "page.h"

#include <emscripten.h>

#include <cmath>
#include <stdexcept>

namespace {

EM_JS(int, bq_start, (const char* family), { return BQ.start(UTF8ToString(family)); });
EM_JS(double, bq_device_pixel_ratio, (), { return BQ.dpr(); });
EM_JS(char16_t*, bq_layout_variant, (int* length), { return BQ.encode(BQ.layout(), length); });
EM_JS(int, bq_screen_width, (), { return BQ.screenWidth(); });
EM_JS(int, bq_screen_height, (), { return BQ.screenHeight(); });
EM_JS(void, bq_set_main_form, (int element), { BQ.setMainForm(element); });
EM_JS(void, bq_quit, (), { BQ.quit(); });

}  // namespace

namespace platform::backend {

void Initialize()
{
    static bool started = false;
    if (started)
        return;
    if (!bq_start(web::CssFamily(TFont().Name).c_str()))
        throw std::runtime_error("brenvik-quilmera: the web version runs in a browser page.");
    started = true;
}

// The page's device pixels per CSS pixel, browser zoom included, as a density.
int ScreenDpi() { return static_cast<int>(std::lround(96 * bq_device_pixel_ratio())); }

// The browser places the forms, waits for the page's events and scales text
// with the density; the focus goes on to the browser after the last control;
// a browser reads a run of blanks as one.
const Abilities& Toolkit()
{
    static constexpr Abilities web {.framedMovableForms = false,
        .waits = false,
        .tabWrapsInForm = false,
        .layoutVariants = true,
        .textScalesWithDensity = true,
        .boxReading = Abilities::BoxReading::BlanksAsOne};
    return web;
}

// A coarse pointer or a narrow page takes the layout made for touch: the
// one the page set last (shell.html), with no layout of the page forced.
std::string LayoutVariant()
{
    int length = 0;
    char16_t* units = bq_layout_variant(&length);
    return web::TakeText(units, length);
}

TRect PrimaryScreen() { return {0, 0, bq_screen_width(), bq_screen_height()}; }

// Not called (Toolkit): the page's title is the main form's caption.
void SetApplicationTitle(const std::string&) {}

void SetMainForm(Handle* form) { bq_set_main_form(form ? form->element : 0); }

// A page cannot wait: main leaves here with the runtime kept alive, and the
// program goes on from the page's events.
void RunLoop() { emscripten_exit_with_live_runtime(); }

void QuitLoop() { bq_quit(); }

}  // namespace platform::backend
