// Fonts and text measures.
#include "fonts.h"

#include "backend.h"
#include "cp1252.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>

namespace platform::qt {

namespace {

// The family itself where it is installed, else its first installed
// substitute. Asked for a family it does not have (the designed "MS Sans
// Serif"), Qt first has fontconfig sort every installed font as fallbacks
// for it, and only then tries the substitutes.
QString InstalledFamily(const std::string& name)
{
    static QHash<QString, QString> known;
    const QString family = ToQString(name);
    if (const auto found = known.constFind(family); found != known.cend())
        return *found;
    const QStringList installed = QFontDatabase::families();
    QString chosen = family;
    if (!installed.contains(family, Qt::CaseInsensitive)) {
        const QStringList substitutes = QFont::substitutes(family);
        const auto substitute = std::find_if(substitutes.begin(), substitutes.end(),
            [&](const QString& each) { return installed.contains(each, Qt::CaseInsensitive); });
        if (substitute != substitutes.end())
            chosen = *substitute;
    }
    known.insert(family, chosen);
    return chosen;
}

}  // namespace

QFont ToQFont(const TFont& font)
{
    QFont result(InstalledFamily(font.Name));
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(font.Height);
    // Qt takes the family's face nearest in width and draws the rest of the
    // difference as a horizontal scale.
    if (font.Stretch != 100)
        result.setStretch(font.Stretch);
    return result;
}

}  // namespace platform::qt

namespace platform::backend {

int TextHeight(const TFont& font) { return QFontMetrics(qt::ToQFont(font)).height(); }

int TextWidth(const TFont& font, const std::string& text)
{
    return QFontMetrics(qt::ToQFont(font)).horizontalAdvance(qt::ToQString(text));
}

}  // namespace platform::backend
