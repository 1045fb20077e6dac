#include "core/system_locale_watch.h"
#include "ui/application_look.h"
#include "ui/application_title.h"
#include "ui/main_window.h"
#include "ui/platform_fonts.h"
#include "ui/toolkit_translation.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>

namespace {

// The 32 x 32 window icon. The reader is told the format, so it uses Qt's own PNG decoder and
// never loads the image-format plugins (GIF, ICO, JPEG) to guess it.
QIcon WindowIcon()
{
    QImageReader reader(QStringLiteral(":/icons/quantaro-32.png"), QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

int main(int argc, char *argv[])
{
    // Before anything can look up a font.
    quantaro::PrepareFontLookup();
    QApplication application(argc, argv);
    const quantaro::SystemLocaleWatch localeWatch; // numbers follow the user's regional settings
    // The display name equals every window title, so Qt appends nothing to the titles.
    QApplication::setApplicationDisplayName(quantaro::ApplicationTitle());
    QApplication::setApplicationName(QStringLiteral("quantaro"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dev.quantaro.Quantaro"));
    QApplication::setWindowIcon(WindowIcon());

    quantaro::ApplyApplicationLook();
    // Qt's own texts (context menus, the tab row's arrows) in the user's language, before the
    // first widget takes them.
    quantaro::InstallToolkitTranslation(QLocale::system());

    quantaro::TForm1 window;
    window.show();
    QApplication::exec();
    return 0;
}
