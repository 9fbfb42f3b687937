#pragma once

// The page behind TApplication: start-up, screen and loop, as backend.h
// declares them; nothing more.
#include "backend.h"
