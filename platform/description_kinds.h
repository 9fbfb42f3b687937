#pragma once

#include "backend.h"

#include <span>
#include <string_view>

// What a stored description may say of each kind: one row for each
// platform::backend::Kind. It needs no toolkit, so the description reader
// checks against it wherever it runs (the page's build tool too); the
// controls' rows (controls.cpp) add only how each kind is made.
struct DescriptionKind {
    platform::backend::Kind kind;
    // As a stored description names it ("TEdit"); the form's is TForm.
    std::string_view name;
    // The keys its description may hold.
    std::span<const std::string_view> keys;
    // The keys it may hold in a variant of its form (another layout).
    std::span<const std::string_view> variantKeys;
};

const DescriptionKind& DescriptionKindOf(platform::backend::Kind kind);
// The control kind a stored description names ("TEdit"); throws
// std::runtime_error for a kind the layer does not have.
const DescriptionKind& DescriptionKindNamed(std::string_view name);
