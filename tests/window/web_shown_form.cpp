// What the page's elements behind a form show, for the layout's rules: the
// browser's own layout, in device pixels.
#include "forms.h"
#include "handle.h"
#include "layout_rules.h"

#include <emscripten.h>

#include <cmath>

namespace {

// The element's box in its form's client area: left, top, width, height.
EM_JS(void, shown_bounds, (int element, int* out), {
    var node = BQ.get(element);
    var client = node.closest(".bq-client") || node.bqClient;
    var box = node.bqClient ? client.getBoundingClientRect() : node.getBoundingClientRect();
    var origin = client.getBoundingClientRect();
    var ratio = BQ.dpr();
    var values = [ box.left - origin.left, box.top - origin.top, box.width, box.height ];
    for (var i = 0; i < 4; ++i)
        HEAP32[(out >> 2) + i] = Math.round(values[i] * ratio);
});
// A line of the element's font, as the browser lays it out.
EM_JS(double, shown_line_height, (int element), {
    var context = document.createElement("canvas").getContext("2d");
    context.font = getComputedStyle(BQ.get(element)).font;
    var metrics = context.measureText("Hg");
    return (metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) * BQ.dpr();
});
// A label's caption as laid out, clipped or not; to whole pixels, as the
// desktop toolkits give it and the backend measures it. Up to half a pixel
// past the label's edge is then allowed: the blank side of the last glyph.
EM_JS(double, shown_text_width, (int element), {
    var range = document.createRange();
    range.selectNodeContents(BQ.get(element));
    return range.getBoundingClientRect().width * BQ.dpr();
});

TRect Bounds(int element)
{
    int out[4] = {};
    shown_bounds(element, out);
    return {out[0], out[1], out[2], out[3]};
}

}  // namespace

ShownForm Shown(const TForm& form)
{
    ShownForm shown;
    const TRect client = Bounds(form.Handle()->element);
    shown.client = {client.Width, client.Height};
    for (TComponent* component : form.Components()) {
        auto* control = dynamic_cast<TControl*>(component);
        if (!control)
            continue;
        const auto* handle = control->Handle();
        ShownControl& shownControl = shown.controls.emplace_back(ShownControl {.name = control->Name,
            .bounds = Bounds(handle->element),
            .lineHeight = static_cast<int>(std::ceil(shown_line_height(handle->element)))});
        if (handle->kind == platform::backend::Kind::Label) {
            shownControl.label = true;
            shownControl.textWidth = static_cast<int>(std::lround(shown_text_width(handle->element)));
        }
    }
    return shown;
}
