#pragma once

#include <array>
#include <string>
#include <string_view>

// Height is the character height in pixels, internal leading excluded.
// Stretch is the width of its characters in percent of the face's own: a
// narrower one is the family's condensed face where it has one, else the
// same face drawn narrower.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 11;
    int Stretch = 100;
    bool operator==(const TFont&) const = default;
};

// Where the designed font is missing, substitutes narrow enough for the
// layout, in this order, before the toolkit's wide default.
inline constexpr std::array<std::string_view, 4> kFontSubstitutes = {
    "Liberation Sans", "Arial", "Helvetica", "DejaVu Sans"};
