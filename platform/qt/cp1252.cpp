#include "cp1252.h"

#include <QStringView>

#include <algorithm>
#include <array>

namespace platform::qt {

namespace {

// 0x80 to 0x9F; every other code is the Latin-1 character of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,  //
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,  //
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,  //
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

char FromCodePoint(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString ToQString(const std::string& bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        *out++ = QChar(code >= 0x80 && code < 0xA0 ? kHigh[code - 0x80] : char16_t(code));
    }
    return text;
}

std::string FromQString(const QString& text)
{
    // A decomposed accent ("e" and U+0301) composes first, as Windows' ANSI
    // conversion does. Combining marks start at U+0300; most texts have none
    // and skip the normalisation.
    const bool maybeDecomposed = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x0300; });
    const QString composed = maybeDecomposed ? text.normalized(QString::NormalizationForm_C) : text;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(composed.size()));
    const QStringView view(composed);
    for (qsizetype i = 0; i < view.size(); ++i) {
        const QChar c = view[i];
        if (c.isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate()) {
            ++i;  // one character outside the code page, one '?'
            bytes += '?';
        } else if (c.isSurrogate()) {
            bytes += '?';
        } else {
            bytes += FromCodePoint(c.unicode());
        }
    }
    return bytes;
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
