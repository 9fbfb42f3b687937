#pragma once

#include <QImage>

#include <span>

namespace platform::qt {

// The largest image of an .ico file, for palette images (1, 4 or 8 bits per
// pixel) and 32-bit ones; a null image for anything else. Reading it here
// spares loading Qt's image format plugin at start-up.
QImage DecodeIco(std::span<const unsigned char> ico);

}  // namespace platform::qt
