#pragma once

#include "ui/platform_fonts.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// The fonts of the window, by the family names the layout was designed with. Where a machine
// lacks a family, the first installed font of its substitutes (drawn to the same metrics) is
// named instead. The font is named directly, not left to Qt's substitution at lookup: a family
// that is not installed makes Qt sort the whole font list for fallbacks, for every script of
// every size, before it tries the substitutes.

namespace quantaro {

inline const QString kWindowFontFamily = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kLatinFontFamily = QStringLiteral("Arial");

// Registers the substitutions once per process; later calls do nothing.
void InstallFontSubstitutions();

// The first of `family` and then `substitutes` that some entry of `installed` answers to by any
// of its names, given by the name that entry is listed by; else `family`. So a family is found
// by the same name in every locale and named as the font database knows it, without a lookup of
// a missing name. Names compare without regard to case, as fontconfig and Qt compare them.
QString FirstInstalledFamily(const QString &family, const QStringList &substitutes,
                             const QList<FamilyNames> &installed);

// FirstInstalledFamily over this machine's fonts and the substitutions above; asked of the
// font database once per family. Needs the application object.
QString InstalledFamily(const QString &family);

// A font of the given family, as InstalledFamily resolves it, at a size in pixels (the layout is
// measured at 96 pixels per inch).
QFont PixelFont(const QString &family, int pixelSize, bool bold = false);

// "ＭＳ Ｐゴシック" (or its installed substitute) at 12 pixels: every control that sets no font
// of its own.
QFont WindowFont();

// "ＭＳ Ｐゴシック" at 12 pixels with a proportional stand-in (IPAPGothic first): for a column of
// Japanese names that the monospaced stand-in draws wider than the designed font, whose
// full-width brackets are narrow. Never for digits, which are wider there.
QFont ProportionalWindowFont();

} // namespace quantaro
