#pragma once

// The field's input: keys, input methods, the mouse, the context menu and
// the focus coming and going, as the members of LineField that line_field.h
// declares; nothing more.

#include "line_field.h"
