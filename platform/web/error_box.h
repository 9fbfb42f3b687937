#pragma once

// The error box, a modal <dialog> shown as an alert to screen readers:
// ShowErrorBox, as backend.h declares it; nothing more.
#include "backend.h"
