#include "shell/platform_texts.h"

#include <QtGlobal>

namespace quantaro::shell {

// Qt's system locale on Windows is the user's region settings (a decimal symbol changed there
// included); the locale variables of the C library play no part in it.
const char *NumbersParagraph()
{
    return QT_TRANSLATE_NOOP(
        "quantaro-convert",
        "Numbers are read and written as the Windows region settings have them (the\n"
        "regional format and its decimal symbol): 1,5 under German (Germany), 1.5 under\n"
        "English (United States); LC_ALL, LC_NUMERIC and LANG play no part. With the\n"
        "base unit (the first one --list shows) on both sides a value comes back as it\n"
        "was given.\n");
}

// Where the installer and the zip put it (cmake/QuantaroWindowsPackage.cmake).
const char *LicenceLine()
{
    return "MIT License: see LICENSE.txt in the folder of quantaro-convert.exe.\n";
}

const char *OwnConsoleParagraph()
{
    return QT_TRANSLATE_NOOP(
        "quantaro-convert",
        "quantaro-convert is a command for a command prompt: open Command Prompt (cmd) or\n"
        "PowerShell, go to this program's folder and run it there, for example:\n"
        "  quantaro-convert.exe 長さ feet inch 1\n"
        "Press any key to close this window.\n");
}

bool UnnamedMessagesLocaleIsC()
{
    return false;
}

} // namespace quantaro::shell
