#pragma once

#include <array>
#include <string>
#include <string_view>

// Height is the character height in pixels, internal leading excluded.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 11;
    bool operator==(const TFont&) const = default;
};

// Where the designed font is missing, substitutes narrow enough for the
// layout, in this order, before the toolkit's wide default.
inline constexpr std::array<std::string_view, 4> kFontSubstitutes = {
    "Liberation Sans", "Arial", "Helvetica", "DejaVu Sans"};
