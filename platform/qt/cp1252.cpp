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

}  // namespace

QString ToQString(const std::string& bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    code_page::ToUtf16(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

std::string FromQString(const QString& text)
{
    // A decomposed accent ("e" and U+0301) composes first, as Windows' ANSI
    // conversion does.
    if (code_page::MayBeDecomposed(Units(text)))
        return code_page::FromUtf16(Units(text.normalized(QString::NormalizationForm_C)));
    return code_page::FromUtf16(Units(text));
}

QString InCodePage1252(const QString& text)
{
    const bool inside = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 || (u >= 0xA0 && u <= 0xFF);
    });
    return inside ? text : ToQString(FromQString(text));
}

}  // namespace platform::qt
