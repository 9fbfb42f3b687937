#pragma once

#include <string>

// Height is the character height in pixels, internal leading excluded.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 11;
    bool operator==(const TFont&) const = default;
};
