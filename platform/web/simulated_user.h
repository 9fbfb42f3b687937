#pragma once

// Drives the web backend as a user would, for the layer's test driver, as
// backend_testing.h declares it; nothing more.
#include "backend_testing.h"
