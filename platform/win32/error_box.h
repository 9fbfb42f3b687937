#pragma once

// The error box, a system message box: ShowErrorBox, as backend.h declares
// it; nothing more.

#include "backend.h"
