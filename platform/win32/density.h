#pragma once

// Densities as a per-monitor aware program sees them.

#include "handle.h"

namespace platform::win32 {

// The small icon's size at a density.
int SmallIconSize(int dpi);
// The outer size that gives a form its client size at a density.
SIZE OuterSize(const backend::Handle* form, int dpi);

}  // namespace platform::win32
