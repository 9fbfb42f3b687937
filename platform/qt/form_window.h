#pragma once

// The window behind a form: its frame, icon, placing and closing, and the
// keys it offers the layer first, as backend.h declares them; nothing more.

#include "backend.h"
