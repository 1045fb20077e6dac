#include "ui/window_fonts.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace quantaro {

namespace {

// The proportional one of the window font's stand-ins, for columns of Japanese names.
const QString kProportionalStandIn = QStringLiteral("IPAPGothic");

// The stand-ins for the window font, best first for the window's fields. IPAGothic's Latin
// letters and digits are half an em wide, as the layout's fields were measured with: a 15-digit
// result in exponent form fits its 145-pixel field, and each constant its 90-pixel one.
// IPAPGothic's digits are 0.63 em and would clip them.
QStringList WindowFontStandIns()
{
    return {QStringLiteral("IPAGothic"), kProportionalStandIn, QStringLiteral("Noto Sans CJK JP")};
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

namespace {

// Every installed family with all its names, as fontconfig lists them for this session.
QList<FamilyNames> ListFamilies()
{
    const auto destroyPattern = [](FcPattern *pattern) { FcPatternDestroy(pattern); };
    const auto destroyObjects = [](FcObjectSet *objects) { FcObjectSetDestroy(objects); };
    const auto destroyFonts = [](FcFontSet *fonts) { FcFontSetDestroy(fonts); };
    const std::unique_ptr<FcPattern, decltype(destroyPattern)> any(FcPatternCreate(),
                                                                   destroyPattern);
    const std::unique_ptr<FcObjectSet, decltype(destroyObjects)> familyOnly(
        FcObjectSetBuild(FC_FAMILY, nullptr), destroyObjects);
    if (!any || !familyOnly) {
        return {};
    }
    const std::unique_ptr<FcFontSet, decltype(destroyFonts)> fonts(
        FcFontList(nullptr, any.get(), familyOnly.get()), destroyFonts);
    QList<FamilyNames> families;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FamilyNames names;
        FcChar8 *name = nullptr;
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch;
             ++k) {
            names << QString::fromUtf8(reinterpret_cast<const char *>(name));
        }
        if (!names.isEmpty()) {
            families << names;
        }
    }
    return families;
}

// Listed once: the installed fonts do not change under a running window (Qt does not rescan
// them either).
const QList<FamilyNames> &InstalledFamilies()
{
    static const QList<FamilyNames> families = ListFamilies();
    return families;
}

} // namespace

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
    const QString drawnWith =
        FirstInstalledFamily(family, QFont::substitutes(family), InstalledFamilies());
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
        // The same stand-ins, the proportional one moved to the front.
        QStringList standIns = WindowFontStandIns();
        standIns.move(standIns.indexOf(kProportionalStandIn), 0);
        return FirstInstalledFamily(kWindowFontFamily, standIns, InstalledFamilies());
    }();
    QFont font(family);
    font.setPixelSize(12);
    return font;
}

} // namespace quantaro
