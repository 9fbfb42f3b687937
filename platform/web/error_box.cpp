// The error box: a modal <dialog>, shown as an alert to screen readers.
#include "backend.h"
#include "page.h"

#include <emscripten.h>

namespace {

EM_JS(void, bq_error_box,
    (const char16_t* caption, int captionLength, const char16_t* message, int messageLength, const char16_t* shown,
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
    using web::Length;
    const std::u16string texts[] = {web::ToPage(caption), web::ToPage(message), web::ToPage(shown)};
    bq_error_box(
        texts[0].data(), Length(texts[0]), texts[1].data(), Length(texts[1]), texts[2].data(), Length(texts[2]));
}

}  // namespace platform::backend
