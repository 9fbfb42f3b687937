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
        bool fixedFrame = false;  // its size is fixed by SetClientSize
        int dpi = 96;  // the density it is laid out for
    } asForm {};
};

}  // namespace platform::backend
