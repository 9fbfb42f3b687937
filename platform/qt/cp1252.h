#pragma once

#include <QString>

#include <string>

namespace platform::qt {

// Windows code page 1252, with its five unassigned codes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) taken as the C1 controls of the same value so that all 256
// codes survive the round trip. A character outside the code page becomes '?'.
QString ToQString(const std::string& bytes);
std::string FromQString(const QString& text);
// The text as code page 1252 keeps it, for a field that holds nothing else.
QString InCodePage1252(const QString& text);

}  // namespace platform::qt
