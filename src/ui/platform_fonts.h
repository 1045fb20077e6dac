#pragma once

#include <QList>
#include <QStringList>

// What the window's fonts need of the platform: how its font lookup is set up, and which font
// families it has, by all their names. platform_fonts_fontconfig.cpp asks fontconfig (Linux and
// the other desktops with it), platform_fonts_windows.cpp asks Qt's own font database.

namespace quantaro {

// Sets up the font lookup of the process. Call it before the application object exists, before
// anything can look up a font.
void PrepareFontLookup();

// The names of one installed family: first the name it is listed by in this session (fontconfig
// puts the name in the user's language first: "IPAゴシック" on a Japanese desktop, "IPAGothic"
// elsewhere), then its other names.
using FamilyNames = QStringList;

// Every installed family with its names. Each of `askedFor` that the platform knows only as
// another name of a listed family is among that family's names: Windows lists a family by its
// name in the system's language and answers to its English name as well. Needs the application
// object.
QList<FamilyNames> InstalledFamilies(const QStringList &askedFor);

} // namespace quantaro
