#include "ui/window_fonts.h"

#include <QStringList>

namespace quantaro {

void InstallFontSubstitutions()
{
    static const bool installed = [] {
        // IPAGothic's Latin letters and digits are half an em wide, as the layout's fields were
        // measured with: a 15-digit result in exponent form fits its 145-pixel field, and each
        // constant its 90-pixel one. IPAPGothic's digits are 0.63 em and would clip them.
        QFont::insertSubstitutions(kWindowFontFamily,
                                   QStringList{QStringLiteral("IPAGothic"),
                                               QStringLiteral("IPAPGothic"),
                                               QStringLiteral("Noto Sans CJK JP")});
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
