#include "ui/application_title.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The display name equals every window title, so Qt appends nothing to the titles.
    QApplication::setApplicationDisplayName(quantaro::ApplicationTitle());
    QApplication::setApplicationName(QStringLiteral("quantaro"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dev.quantaro.Quantaro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quantaro-32.png")));

    quantaro::TForm1 window;
    window.show();
    QApplication::exec();
    return 0;
}
