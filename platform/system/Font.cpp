#include "Font.h"

#include <QFont>
#include <cstdlib>

namespace vantrel::platform {

QFont ToQFont(const TFont& font) {
    const QString family =
        font.Name == "MS Sans Serif" ? QStringLiteral("Liberation Sans") : QString::fromStdString(font.Name);
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::abs(font.Height));
    f.setBold(font.Bold);
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

}  // namespace vantrel::platform
