// The page's part behind a form: a section with a title bar, its caption and
// icon, and the client area the controls are placed in.

#include "backend.h"
#include "events.h"
#include "handle.h"
#include "resources.h"

#include <emscripten.h>

#include <string>

namespace {

EM_JS(int, bq_make_form, (TForm * owner), { return BQ.makeForm(owner); });
EM_JS(void, bq_set_client_size, (int element, int width, int height), { BQ.setClientSize(element, width, height); });
EM_JS(void, bq_set_icon, (int element, const char* name, const unsigned char* bytes, int length),
    { BQ.setIcon(element, UTF8ToString(name), HEAPU8.subarray(bytes, bytes + length)); });
EM_JS(void, bq_show, (int element, int first), { BQ.show(element, first); });
EM_JS(void, bq_close, (int element), { BQ.close(element); });
EM_JS(int, bq_visible, (int element), { return BQ.visible(element); });
EM_JS(void, bq_outer_rect, (int element, int* rect), { BQ.outerRect(element, rect); });

}  // namespace

// What the page calls for a form; each returns into the browser's event
// dispatch, so events:: keeps every exception on this side.
extern "C" {

EMSCRIPTEN_KEEPALIVE int bq_key_down(TForm* form, int key, int shift, int ctrl, int alt)
{
    return platform::events::KeyDown(form, static_cast<TKey>(key), {shift != 0, ctrl != 0, alt != 0});
}

EMSCRIPTEN_KEEPALIVE void bq_framed(TForm* form) { platform::events::Framed(form); }

EMSCRIPTEN_KEEPALIVE void bq_density_changed(TForm* form, int dpi) { platform::events::DensityChanged(form, dpi); }

EMSCRIPTEN_KEEPALIVE void bq_layout_changed(TForm* form) { platform::events::LayoutChanged(form); }

}  // extern "C"

namespace platform::backend {

Handle* CreateForm(TForm* form)
{
    auto* handle = new Handle {.form = form, .kind = Kind::Form};
    handle->element = bq_make_form(form);
    return handle;
}

void SetClientSize(Handle* form, TSize size) { bq_set_client_size(form->element, size.Width, size.Height); }

// Not called (Toolkit): the page has no frame to style; the title bar shows
// the caption and icon, and the form keeps its size.
void SetFrame(Handle*, const FrameStyle&) {}

void SetIcon(Handle* form, std::string_view name)
{
    const auto ico = platform::StoredResource(name);
    if (!ico.empty())
        bq_set_icon(form->element, std::string(name).c_str(), ico.data(), static_cast<int>(ico.size()));
}

void Show(Handle* form)
{
    bq_show(form->element, !form->shown);
    form->shown = true;
}

// The form goes from the page; the page says so when the loop ends.
void Close(Handle* form)
{
    bq_close(form->element);
    events::Closed(form->form);
}

bool Visible(Handle* form) { return bq_visible(form->element); }

TRect OuterRect(Handle* form)
{
    int rect[4] = {};
    bq_outer_rect(form->element, rect);
    return {rect[0], rect[1], rect[2], rect[3]};
}

// Not called (Toolkit): the page's style centres the form.
void MoveOuter(Handle*, int, int) {}

}  // namespace platform::backend
