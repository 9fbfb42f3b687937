#pragma once

#include "backend.h"

namespace platform::backend {

// What the layer holds for a form or control: the number of its DOM element
// on the page's side (application.js), and what the layer made it for.
struct Handle {
    int element = 0;
    TForm* form = nullptr;  // set for a form
    TControl* control = nullptr;  // set for a control
    Kind kind = Kind::Form;
    bool shown = false;  // a form's: shown once already
};

}  // namespace platform::backend
