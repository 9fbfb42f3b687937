// The error box: a modal <dialog>, shown as an alert to screen readers.

#include "backend.h"
#include "page.h"

#include <emscripten.h>

namespace {

EM_JS(void, bq_error_box,
    (const char* caption, int captionLength, const char* message, int messageLength, const char* shown,
        int shownLength),
    {
        BQ.errorBox(
            BQ.decode(caption, captionLength), BQ.decode(message, messageLength), BQ.decode(shown, shownLength));
    });

}  // namespace

namespace platform::backend {

// The page cannot wait for it: the box opens, this returns, and the page
// behind it takes no input until the box closes.
void ShowErrorBox(const std::string& caption, const std::string& message, const std::string& shown)
{
    const web::PageText texts[] = {web::PageText(caption), web::PageText(message), web::PageText(shown)};
    bq_error_box(texts[0].data(), texts[0].size(), texts[1].data(), texts[1].size(), texts[2].data(), texts[2].size());
}

}  // namespace platform::backend
