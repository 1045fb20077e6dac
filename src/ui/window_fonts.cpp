#include "ui/window_fonts.h"

#include <QFontDatabase>
#include <QHash>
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

QString FirstInstalledFamily(const QString &family, const QStringList &substitutes,
                             const QStringList &installed)
{
    // The name is returned as the font database spells it (Qt keeps substitutes in lower case).
    const auto spelledAsInstalled = [&installed](const QString &name) {
        for (const QString &entry : installed) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                return entry;
            }
        }
        return QString();
    };
    for (const QString &candidate : QStringList{family} + substitutes) {
        const QString found = spelledAsInstalled(candidate);
        if (!found.isEmpty()) {
            return found;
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
    QStringList installed = QFontDatabase::families();
    // A family offered by several foundries is listed as "Family [Foundry]".
    for (QString &name : installed) {
        const qsizetype bracket = name.indexOf(QLatin1String(" ["));
        if (bracket > 0) {
            name.truncate(bracket);
        }
    }
    InstallFontSubstitutions();
    const QString drawnWith = FirstInstalledFamily(family, QFont::substitutes(family), installed);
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

} // namespace quantaro
