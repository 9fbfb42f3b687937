// Fonts and text measures.
#include "fonts.h"

#include "backend.h"
#include "cp1252.h"

#include <QFontMetrics>

namespace platform::qt {

QFont ToQFont(const TFont& font)
{
    QFont result(ToQString(font.Name));
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(font.Height);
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
