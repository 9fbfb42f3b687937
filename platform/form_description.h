#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A window's stored description, read from text like:
//
//   form formMenuPrincipal TformMenuPrincipal
//     Caption = Brenvik Quilmera
//   control Label1 TLabel
//     Left = 107
//
// Values run to the end of the line, trimmed; "\xHH" stands for a byte.
struct ObjectDescription {
    std::string name;
    std::string type;
    std::vector<std::pair<std::string, std::string>> properties;

    bool Has(std::string_view key) const;
    const std::string& Get(std::string_view key) const;  // throws when missing
    int GetInt(std::string_view key) const;
};

struct FormDescription {
    ObjectDescription form;
    std::vector<ObjectDescription> controls;
};

// Throws std::runtime_error naming the line that does not fit, or a form
// whose PixelsPerInch or TextHeight is not above 0.
FormDescription ParseFormDescription(std::string_view text);

// A variant of a form's description (another layout of it): the same
// controls, names and kinds in the same order, and nothing but the keys
// their kinds let a variant hold (description_kinds.h): places and sizes,
// the form's size and font. Throws std::runtime_error otherwise.
void CheckVariant(const FormDescription& variant, const FormDescription& form);
