#pragma once

#include <QString>

#include <string>

namespace platform::qt {

// The program's code page 1252 texts as Qt's strings and back
// (code_page.h); a decomposed character composes first, and one outside the
// code page becomes '?'.
QString ToQString(const std::string& bytes);
std::string FromQString(const QString& text);
// The text as code page 1252 keeps it, for a field that holds nothing else.
QString InCodePage1252(const QString& text);
// What a field keeps of arriving text (code_page::FieldText), composed first.
QString FieldText(const QString& arriving);

}  // namespace platform::qt
