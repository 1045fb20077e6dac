#pragma once

#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

// The fontconfig configuration the window runs with.
//
// Loading the system's configuration costs more at start-up than building the whole window:
// fontconfig parses every file of its template directory (conf.avail, read only by its
// configuration tools) and then the family-substitution tables of conf.d, and every font the
// window opens is matched against all of those rules. The window names its families itself, so
// it loads the system's configuration without the rule files that only map family names.

namespace quantaro {

// Whether the rule file `fileName` of a conf.d directory belongs to the window's configuration.
// conf.d files are numbered by what they do: 00-29 font directories and rendering (hinting,
// antialiasing, sub-pixel order), 50-59 the user's and the machine's own files, 70-99 which
// fonts may be used, scan-time fixes and synthetic bold and oblique. Left out: 30-49 and
// 60-69, the tables that map family names to other families and to generic families.
bool KeepsFontRule(const QString &fileName);

// The configuration text: the standard font and cache directories, then `ruleFiles` (paths)
// in the order given.
QString FontConfigurationText(const QStringList &ruleFiles);

// The configuration above, with its fonts listed, for the caller to own (FcConfigDestroy).
// Null when the user points fontconfig elsewhere (FONTCONFIG_FILE, FONTCONFIG_PATH,
// FONTCONFIG_SYSROOT), when the system's configuration is not in /etc/fonts, or when it cannot
// be built: fontconfig then loads its own configuration as usual.
FcConfig *CreateFontConfiguration();

// Makes CreateFontConfiguration's configuration the process's current one. Call it before any
// font is looked up.
void InstallFontConfiguration();

} // namespace quantaro
