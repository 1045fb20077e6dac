#pragma once

#include <QFont>
#include <QString>

// The fonts of the window, by the family names the layout was designed with. Where a machine
// lacks a family, Qt's substitution table maps it to a font drawn to the same metrics.

namespace quantaro {

inline const QString kWindowFontFamily = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kLatinFontFamily = QStringLiteral("Arial");

// Registers the substitutions once per process; later calls do nothing.
void InstallFontSubstitutions();

// A font of the given family at a size in pixels (the layout is measured at 96 pixels per inch).
QFont PixelFont(const QString &family, int pixelSize, bool bold = false);

// "ＭＳ Ｐゴシック" at 12 pixels: every control that sets no font of its own.
QFont WindowFont();

} // namespace quantaro
