#include "shell/platform_texts.h"

#include <QtGlobal>

namespace quantaro::shell {

// Qt's system locale on POSIX systems is the C library's, read from these variables.
const char *NumbersParagraph()
{
    return QT_TRANSLATE_NOOP(
        "quantaro-convert",
        "Numbers are read and written as the locale has them (LC_ALL, else LC_NUMERIC,\n"
        "else LANG): 1,5 under de_DE.UTF-8, 1.5 under C.UTF-8. With the base unit (the\n"
        "first one --list shows) on both sides a value comes back as it was given.\n");
}

// Where the Debian package puts it.
const char *LicenceLine()
{
    return "MIT License: see /usr/share/doc/quantaro/copyright.\n";
}

// A terminal program is started from a terminal: it never has a window of its own.
const char *OwnConsoleParagraph()
{
    return "";
}

bool UnnamedMessagesLocaleIsC()
{
    return true;
}

} // namespace quantaro::shell
