#include "ui/window_fonts.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace quantaro {

namespace {

// The window font by its English name. Windows lists a family by its name in the system's
// language and knows the English name of a localized family, not the other way round: on a
// Windows in another language than Japanese, "ＭＳ Ｐゴシック" is found by this name only.
const QString kWindowFontEnglishName = QStringLiteral("MS PGothic");

// The proportional one of the window font's stand-ins, for columns of Japanese names.
const QString kProportionalStandIn = QStringLiteral("IPAPGothic");

// The window font by its other name, then its stand-ins, best first for the window's fields.
// IPAGothic's Latin letters and digits are half an em wide, as the layout's fields were
// measured with: a 15-digit result in exponent form fits its 145-pixel field, and each constant
// its 90-pixel one. IPAPGothic's digits are 0.63 em and would clip them.
QStringList WindowFontStandIns()
{
    return {kWindowFontEnglishName, QStringLiteral("IPAGothic"), kProportionalStandIn,
            QStringLiteral("Noto Sans CJK JP")};
}

} // namespace

void InstallFontSubstitutions()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(kWindowFontFamily, WindowFontStandIns());
        QFont::insertSubstitutions(kLatinFontFamily, QStringList{QStringLiteral("Liberation Sans"),
                                                                 QStringLiteral("Arimo")});
        return true;
    }();
    (void)installed;
}

QString FirstInstalledFamily(const QString &family, const QStringList &substitutes,
                             const QList<FamilyNames> &installed)
{
    for (const QString &candidate : QStringList{family} + substitutes) {
        for (const FamilyNames &names : installed) {
            if (names.contains(candidate, Qt::CaseInsensitive)) {
                return names.first();
            }
        }
    }
    return family;
}

QString InstalledFamily(const QString &family)
{
    // Asked once per family for the life of the process: the installed fonts do not change
    // under a running window (Qt does not rescan them either).
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.constEnd()) {
        return *known;
    }
    InstallFontSubstitutions();
    const QStringList substitutes = QFont::substitutes(family);
    const QString drawnWith = FirstInstalledFamily(
        family, substitutes, InstalledFamilies(QStringList{family} + substitutes));
    resolved.insert(family, drawnWith);
    return drawnWith;
}

QFont PixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(InstalledFamily(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont WindowFont()
{
    return PixelFont(kWindowFontFamily, 12);
}

QFont ProportionalWindowFont()
{
    static const QString family = [] {
        // The same stand-ins, the proportional one moved right after the window font's other
        // name.
        QStringList standIns = WindowFontStandIns();
        standIns.move(standIns.indexOf(kProportionalStandIn),
                      standIns.indexOf(kWindowFontEnglishName) + 1);
        return FirstInstalledFamily(kWindowFontFamily, standIns,
                                    InstalledFamilies(QStringList{kWindowFontFamily} + standIns));
    }();
    QFont font(family);
    font.setPixelSize(12);
    return font;
}

} // namespace quantaro
