#pragma once

namespace platform::qt {

// Lets screen readers see a LineField as an editable text, as they see a
// QLineEdit. Safe to call more than once.
void InstallLineFieldAccessibility();

}  // namespace platform::qt
