#pragma once

#include "font.h"

#include <QFont>

namespace platform::qt {

// The Qt font for a layer font; a sans-serif stands in where it is missing.
QFont ToQFont(const TFont& font);

}  // namespace platform::qt
