#include "shell/translation.h"

#include "shell/platform_texts.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace quantaro::shell {

namespace {

constexpr char kContext[] = "quantaro-convert";

// Whether the messages locale, as the C library picks it (LC_ALL, else LC_MESSAGES, else LANG),
// is C or POSIX. Then the texts stay English whatever LANGUAGE asks for, as gettext has it: a
// script that runs `LC_ALL=C quantaro-convert` gets the same words on every desktop.
bool MessagesLocaleIsC()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty()) {
            return value == "C" || value.startsWith("C.") || value == "POSIX";
        }
    }
    return UnnamedMessagesLocaleIsC();
}

// The command's own texts in the user's language: the translations built into the program
// (translations/quantaro-convert_*.ts) for the languages Qt reads from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, else the English source texts. The window's error messages are not
// among them: they are the same in every locale. The command makes no application object to
// install a translator in (nor pays for one at start-up), so it asks this one itself.
const QTranslator &Translation()
{
    static QTranslator translator;
    static const bool loaded =
        !MessagesLocaleIsC() &&
        translator.load(QLocale::system(), QStringLiteral("quantaro-convert"), QStringLiteral("_"),
                        QStringLiteral(":/i18n"));
    (void)loaded;
    return translator;
}

} // namespace

QByteArray Tr(const char *source)
{
    const QString translated = Translation().translate(kContext, source);
    return translated.isEmpty() ? QByteArray(source) : translated.toUtf8();
}

} // namespace quantaro::shell
