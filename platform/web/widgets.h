#pragma once

// The DOM elements behind the layer's controls, and what forms and controls
// share (bounds, font, text), as backend.h declares them; nothing more.
#include "backend.h"
