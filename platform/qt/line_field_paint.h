#pragma once

// The field's geometry and painting: where its style puts the text, and the
// view drawn there, as the members of LineField that line_field.h declares;
// nothing more.

#include "line_field.h"
