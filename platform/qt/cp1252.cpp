#include "cp1252.h"

#include "code_page.h"

#include <QStringView>

#include <algorithm>

namespace platform::qt {

namespace {

std::u16string_view Units(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

// Latin-1 but for the codes 0x80 to 0x9F: the same units in the code page.
bool SameInCodePage(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 || (u >= 0xA0 && u <= 0xFF);
    });
}

QString Composed(const QString& text)
{
    // A decomposed accent ("e" and U+0301) composes first, as Windows' ANSI
    // conversion does.
    return code_page::MayBeDecomposed(Units(text)) ? text.normalized(QString::NormalizationForm_C) : text;
}

}  // namespace

QString ToQString(const std::string& bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    code_page::ToUtf16(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

std::string FromQString(const QString& text) { return code_page::FromUtf16(Units(Composed(text))); }

QString InCodePage1252(const QString& text) { return SameInCodePage(text) ? text : ToQString(FromQString(text)); }

QString FieldText(const QString& arriving)
{
    if (SameInCodePage(arriving) && !arriving.contains(QChar(0)))
        return arriving;
    return ToQString(code_page::FieldText(Units(Composed(arriving))));
}

}  // namespace platform::qt
