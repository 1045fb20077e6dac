#include "ui/window_fonts.h"

#include <QStringList>

namespace quantaro {

void InstallFontSubstitutions()
{
    static const bool installed = [] {
        // IPAPGothic is drawn to the metrics of MS PGothic; Noto Sans CJK JP is the fallback.
        QFont::insertSubstitutions(
            kWindowFontFamily,
            QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
        QFont::insertSubstitutions(kLatinFontFamily, QStringList{QStringLiteral("Liberation Sans"),
                                                                 QStringLiteral("Arimo")});
        return true;
    }();
    (void)installed;
}

QFont PixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont WindowFont()
{
    return PixelFont(kWindowFontFamily, 12);
}

} // namespace quantaro
