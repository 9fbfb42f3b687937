// The error box: a modal <dialog>, shown as an alert to screen readers.
#include "backend.h"

#include <emscripten.h>

namespace {

EM_JS(void, bq_error_box,
    (const char* caption, int captionLength, const char* message, int messageLength, const char* shown,
        int shownLength),
    {
        BQ.errorBox(
            BQ.decode(caption, captionLength), BQ.decode(message, messageLength), BQ.decode(shown, shownLength));
    });

int Length(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

namespace platform::backend {

// The page cannot wait for it: the box opens, this returns, and the page
// behind it takes no input until the box closes.
void ShowErrorBox(const std::string& caption, const std::string& message, const std::string& shown)
{
    bq_error_box(caption.data(), Length(caption), message.data(), Length(message), shown.data(), Length(shown));
}

}  // namespace platform::backend
