#include "ui/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace quantaro {

namespace {

// Qt's texts that the window fixes, by Qt's context and source text: the OK of the failure box,
// as the generic and the GNOME platform themes name it.
struct FixedText
{
    const char *context;
    const char *source;
};
constexpr FixedText kFixedTexts[] = {
    {"QPlatformTheme", "OK"},
    {"QGnomeTheme", "&OK"},
};

// Qt's translation, except for the fixed texts, which it gives back as they are.
class ToolkitTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override
    {
        for (const FixedText &fixed : kFixedTexts) {
            if (context && sourceText && std::strcmp(context, fixed.context) == 0 &&
                std::strcmp(sourceText, fixed.source) == 0) {
                return QString::fromUtf8(sourceText);
            }
        }
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

} // namespace

QTranslator *InstallToolkitTranslation(const QLocale &locale)
{
    auto *translator = new ToolkitTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace quantaro
