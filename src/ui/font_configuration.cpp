#include "ui/font_configuration.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quantaro {

bool KeepsFontRule(const QString &fileName)
{
    if (!fileName.endsWith(QLatin1String(".conf"))) {
        return false;
    }
    // A file without a priority number is of no known kind: kept, as fontconfig would keep it.
    if (fileName.size() < 3 || !fileName.at(0).isDigit() || !fileName.at(1).isDigit() ||
        fileName.at(2) != QLatin1Char('-')) {
        return true;
    }
    const int priority = fileName.left(2).toInt();
    const bool familyTables =
        (priority >= 30 && priority <= 49) || (priority >= 60 && priority <= 69);
    return !familyTables;
}

QString FontConfigurationText(const QStringList &ruleFiles)
{
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                  "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                  "<fontconfig>\n"
                                  "  <dir>/usr/share/fonts</dir>\n"
                                  "  <dir>/usr/local/share/fonts</dir>\n"
                                  "  <dir prefix=\"xdg\">fonts</dir>\n"
                                  "  <dir>~/.fonts</dir>\n"
                                  "  <cachedir>/var/cache/fontconfig</cachedir>\n"
                                  "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
                                  "  <cachedir>~/.fontconfig</cachedir>\n");
    for (const QString &file : ruleFiles) {
        text += QStringLiteral("  <include ignore_missing=\"yes\">%1</include>\n")
                    .arg(file.toHtmlEscaped());
    }
    text += QStringLiteral("</fontconfig>\n");
    return text;
}

namespace {

// Where fontconfig keeps the system's configuration on Debian, Ubuntu and the other common
// distributions. Asking fontconfig (FcConfigFilename) would load the very configuration this
// replaces.
const QString kSystemConfigurationDirectory = QStringLiteral("/etc/fonts");

QStringList SystemRuleFiles()
{
    const QString directory = kSystemConfigurationDirectory + QStringLiteral("/conf.d");
    // No name filter: QDir would compile it into a regular expression (and load PCRE2) only to
    // match a suffix that KeepsFontRule checks anyway.
    QStringList names = QDir(directory).entryList(QDir::Files);
    // fontconfig reads a conf.d directory in byte order of the names.
    std::sort(names.begin(), names.end());
    QStringList files;
    for (const QString &name : names) {
        if (KeepsFontRule(name)) {
            files << directory + QLatin1Char('/') + name;
        }
    }
    return files;
}

} // namespace

FcConfig *CreateFontConfiguration()
{
    for (const char *variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            return nullptr;
        }
    }
    // A system configured in some other place is left to fontconfig.
    if (!QFileInfo::exists(kSystemConfigurationDirectory + QStringLiteral("/fonts.conf"))) {
        return nullptr;
    }
    FcConfig *config = FcConfigCreate();
    if (!config) {
        return nullptr;
    }
    const QByteArray text = FontConfigurationText(SystemRuleFiles()).toUtf8();
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(text.constData()),
                                        FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void InstallFontConfiguration()
{
    FcConfig *config = CreateFontConfiguration();
    if (config && !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
    }
    // Otherwise the reference made by FcConfigCreate is kept: the configuration lives as long as
    // the process (older fontconfig releases take no reference of their own in
    // FcConfigSetCurrent).
}

} // namespace quantaro
