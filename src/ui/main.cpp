#include "ui/application_title.h"
#include "ui/font_configuration.h"
#include "ui/main_window.h"
#include "ui/window_fonts.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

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
    quantaro::InstallFontConfiguration();
    QApplication application(argc, argv);
    // The display name equals every window title, so Qt appends nothing to the titles.
    QApplication::setApplicationDisplayName(quantaro::ApplicationTitle());
    QApplication::setApplicationName(QStringLiteral("quantaro"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dev.quantaro.Quantaro"));
    QApplication::setWindowIcon(WindowIcon());

    // The classic look the layout was drawn for: group captions on the frame line, sunken fields.
    // A style the user chose through QT_STYLE_OVERRIDE wins.
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) {
        if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows"))) {
            QApplication::setStyle(style);
        }
    }
    // The window font as the application's own from the start, so no other font is ever loaded
    // (fields lay out their empty text before they take the window's font).
    quantaro::InstallFontSubstitutions();
    QApplication::setFont(quantaro::WindowFont());

    quantaro::TForm1 window;
    window.show();
    QApplication::exec();
    return 0;
}
