// The page's part behind a form: a section with a title bar, its caption and
// icon, and the client area the controls are placed in.
#include "backend.h"
#include "events.h"
#include "handle.h"
#include "resources.h"

#include <emscripten.h>

namespace {

EM_JS(int, bq_make_form, (TForm * owner), { return BQ.makeForm(owner); });
EM_JS(void, bq_set_client_size, (int element, int width, int height), {
    var client = BQ.get(element).bqClient;
    client.style.width = BQ.css(width);
    client.style.height = BQ.css(height);
});
EM_JS(void, bq_set_icon, (int element, const unsigned char* bytes, int length), {
    var text = "";
    for (var i = 0; i < length; ++i)
        text += String.fromCharCode(HEAPU8[bytes + i]);
    var url = "data:image/x-icon;base64," + btoa(text);
    var form = BQ.get(element);
    form.bqIcon.src = url;
    form.bqIcon.hidden = false;
    if (element == BQ.mainForm || !document.querySelector("link[rel=icon]")) {
        var link =
            document.querySelector("link[rel=icon]") || document.head.appendChild(document.createElement("link"));
        link.rel = "icon";
        link.href = url;
    }
});
EM_JS(void, bq_show, (int element, TForm* owner, int first), {
    var form = BQ.get(element);
    form.hidden = false;
    if (form.bqPendingFocus) {
        form.bqPendingFocus.focus();
        form.bqPendingFocus = null;
    }
    if (!first)
        return;
    // The browser's zoom, or a move to a screen of another density, changes
    // the ratio: the form lays itself out again for it.
    var watch = function()
    {
        var ratio = BQ.dpr();
        matchMedia("(resolution: " + ratio + "dppx)")
            .addEventListener("change",
                function() {
                    _bq_density_changed(owner, Math.round(96 * BQ.dpr()));
                    watch();
                },
                {once : true});
    };
    watch();
    setTimeout(
        function() { _bq_framed(owner); }, 0);
});
EM_JS(void, bq_close, (int element), { BQ.get(element).hidden = true; });
EM_JS(int, bq_visible, (int element), { return !BQ.get(element).hidden; });
EM_JS(void, bq_outer_rect, (int element, int* rect), {
    var box = BQ.get(element).getBoundingClientRect();
    var ratio = BQ.dpr();
    HEAP32[rect >> 2] = Math.round(box.left * ratio);
    HEAP32[(rect >> 2) + 1] = Math.round(box.top * ratio);
    HEAP32[(rect >> 2) + 2] = Math.round(box.width * ratio);
    HEAP32[(rect >> 2) + 3] = Math.round(box.height * ratio);
});

}  // namespace

namespace platform::backend {

Handle* CreateForm(TForm* form)
{
    auto* handle = new Handle {.form = form, .kind = Kind::Form};
    handle->element = bq_make_form(form);
    return handle;
}

void SetClientSize(Handle* form, TSize size) { bq_set_client_size(form->element, size.Width, size.Height); }

// The page has no frame to style: the title bar shows the caption and icon,
// and the form keeps its size.
void SetFrame(Handle*, const FrameStyle&) {}

void SetIcon(Handle* form, std::string_view name)
{
    const auto ico = platform::FindResource(name);
    if (!ico.empty())
        bq_set_icon(form->element, ico.data(), static_cast<int>(ico.size()));
}

void Show(Handle* form)
{
    bq_show(form->element, form->form, !form->shown);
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

// The page's style centres the form; a position the layer asks for is moot.
void MoveOuter(Handle*, int, int) {}

}  // namespace platform::backend
