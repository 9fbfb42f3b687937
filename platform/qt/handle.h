#pragma once

#include "backend.h"
#include <QWidget>

namespace platform::backend {

// What the layer holds for a form or control: its Qt widget, and what the
// layer made it for.
struct Handle {
    QWidget* widget = nullptr;
    TForm* form = nullptr;  // set for a form
    TControl* control = nullptr;  // set for a control
    Kind kind = Kind::Form;

    struct FormPart {
        bool fixedFrame = false;  // its size is fixed by SetBounds
    } asForm {};
};

}  // namespace platform::backend
