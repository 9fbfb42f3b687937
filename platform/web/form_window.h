#pragma once

// The page's part behind a form: its title bar, icon, placing and closing,
// and the keys it offers the layer first, as backend.h declares them;
// nothing more.
#include "backend.h"
