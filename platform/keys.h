#pragma once

enum class TKey { Other, Tab, Enter, Escape, Space, Left, Right, Up, Down };

struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool None() const { return !Shift && !Ctrl && !Alt; }
};

// How a control came to have the focus, as far as the layer cares.
enum class TFocusCause { LeftClick, Popup, Activation, Other };
