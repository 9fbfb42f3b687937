#pragma once

// The relations a form's layout keeps at every density, checked on what the
// toolkit shows, for every backend's window suite.

#include "geometry.h"

#include <string>
#include <string_view>
#include <vector>

class TForm;

// A control as its toolkit shows it.
struct ShownControl {
    std::string name;
    TRect bounds;  // in the form's client area
    bool label = false;
    int textWidth = 0;  // a label's caption, in the label's own font
    int lineHeight = 0;  // a line of text in the control's font
};

struct ShownForm {
    TSize client;
    std::vector<ShownControl> controls;  // in the form's order
    const ShownControl& Find(std::string_view name) const;
};

// Read from the toolkit's own windows; each backend's suite provides it.
ShownForm Shown(const TForm& form);

// The density the suite's program was started at, as its ctest run names it
// in BQ_TEST_DPI; 96 where none is named.
int TestDpi();

// Checks, against the form's stored description (`className`), that at
// `dpi`: everything stands inside the client area and nothing overlaps; each
// control is as high as a line of its font; each caption fits inside its
// label, which stays four design pixels inside the window's sides; each
// label ends four design pixels left of the field it names,
// within the field's rows; and the window and its controls scale by one
// ratio, near the density's.
void ExpectLayoutRules(const ShownForm& shown, std::string_view className, int dpi);
