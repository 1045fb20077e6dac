#include "ui/platform_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

namespace quantaro {

void PrepareFontLookup()
{
    // Qt reads the system's fonts itself (GDI); there is nothing to set up.
}

QList<FamilyNames> InstalledFamilies(const QStringList &askedFor)
{
    // Qt lists each family once, by the name the system gives it (on a Japanese Windows
    // "ＭＳ Ｐゴシック", on others "MS PGothic"; under Wine in a Japanese locale "IPAゴシック"),
    // and keeps the English name of a localized family as an alias that it answers to but does
    // not list.
    QList<FamilyNames> families;
    for (const QString &family : QFontDatabase::families()) {
        families << FamilyNames{family};
    }
    const auto namedBy = [&families](const QString &name) {
        return std::find_if(families.begin(), families.end(), [&name](const FamilyNames &names) {
            return names.contains(name, Qt::CaseInsensitive);
        });
    };
    // After families(): hasFamily resolves an alias only once the database has read the fonts.
    for (const QString &name : askedFor) {
        if (namedBy(name) != families.end() || !QFontDatabase::hasFamily(name)) {
            continue;
        }
        // The family the database matches the alias to, by its listed name.
        const QString listedAs = QFontInfo(QFont(name)).family();
        const auto family = namedBy(listedAs);
        if (family != families.end()) {
            family->append(name);
        } else {
            families << FamilyNames{name};
        }
    }
    return families;
}

} // namespace quantaro
