// The reference for the start-up measurement: the least a Qt Widgets program can do to put a
// window of the program's outer size on the screen.

#include "ui/window_placement.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(quantaro::kDesignedOuterSize);
    window.show();
    return QApplication::exec();
}
