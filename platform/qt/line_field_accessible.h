#pragma once

namespace platform::qt {

// Lets screen readers see a LineField as an editable text, as they see a
// QLineEdit. Called once the application exists; safe to call again.
void InstallLineFieldAccessibility();

}  // namespace platform::qt
