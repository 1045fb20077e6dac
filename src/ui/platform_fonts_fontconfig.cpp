#include "ui/platform_fonts.h"

#include "ui/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace quantaro {

void PrepareFontLookup()
{
    InstallFontConfiguration();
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

} // namespace

QList<FamilyNames> InstalledFamilies(const QStringList & /*askedFor: fontconfig lists every name*/)
{
    // Listed once: the installed fonts do not change under a running window (Qt does not rescan
    // them either).
    static const QList<FamilyNames> families = ListFamilies();
    return families;
}

} // namespace quantaro
