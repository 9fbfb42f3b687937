#pragma once

// The error box, a QMessageBox whose message breaks anywhere when a run of
// it is too long for a line: ShowErrorBox, as backend.h declares it; nothing
// more.

#include "backend.h"
