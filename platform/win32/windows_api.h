#pragma once

// <windows.h> for the backend. Its MulDiv would clash with the layer's own,
// which rounds the same way, and its FindResource macro with the layer's
// function of that name.
#define MulDiv WindowsMulDiv
#include <windows.h>
#undef MulDiv
#undef FindResource
