#include "description_kinds.h"

#include <stdexcept>
#include <string>

namespace {

using platform::backend::Kind;

// What a control's class reads, and its bounds, which the form reads.
// Anything else is refused by name.
constexpr std::string_view kFormKeys[] = {"Caption", "Left", "Top", "ClientWidth", "ClientHeight", "BorderStyle",
    "BorderIcons", "Position", "Font.Name", "Font.Height", "PixelsPerInch", "TextHeight", "Icon"};
constexpr std::string_view kLabelKeys[] = {"Left", "Top", "Width", "Height", "Caption", "FocusControl"};
constexpr std::string_view kEditKeys[] = {"Left", "Top", "Width", "Height", "Text", "TabOrder"};
constexpr std::string_view kButtonKeys[] = {
    "Left", "Top", "Width", "Height", "Caption", "TabOrder", "Cancel", "OnClick"};
constexpr std::string_view kRadioButtonKeys[] = {
    "Left", "Top", "Width", "Height", "Caption", "TabOrder", "Checked", "OnClick"};

// A variant holds places and sizes only, and the form's font; a label also
// the edge it keeps, which another layout may move it to.
constexpr std::string_view kFormVariantKeys[] = {
    "ClientWidth", "ClientHeight", "Font.Name", "Font.Height", "PixelsPerInch", "TextHeight"};
constexpr std::string_view kPlaceKeys[] = {"Left", "Top", "Width", "Height"};
constexpr std::string_view kLabelVariantKeys[] = {"Left", "Top", "Width", "Height", "Alignment"};

constexpr DescriptionKind kDescriptionKinds[] = {
    {Kind::Form, "TForm", kFormKeys, kFormVariantKeys},
    {Kind::Label, "TLabel", kLabelKeys, kLabelVariantKeys},
    {Kind::Edit, "TEdit", kEditKeys, kPlaceKeys},
    {Kind::Button, "TButton", kButtonKeys, kPlaceKeys},
    {Kind::RadioButton, "TRadioButton", kRadioButtonKeys, kPlaceKeys},
};
static_assert(platform::backend::OneRowPerKind(kDescriptionKinds), "a row for each Kind, in its order");

}  // namespace

const DescriptionKind& DescriptionKindOf(Kind kind) { return kDescriptionKinds[static_cast<std::size_t>(kind)]; }

const DescriptionKind& DescriptionKindNamed(std::string_view name)
{
    // A form is no control, whatever a description calls it.
    for (const DescriptionKind& each : kDescriptionKinds)
        if (each.kind != Kind::Form && each.name == name)
            return each;
    throw std::runtime_error("window description: no control kind " + std::string(name));
}
