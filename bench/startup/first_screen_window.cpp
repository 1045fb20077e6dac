// A second reference for the start-up measurement: what the program shows at start-up and
// nothing more. The tab row with all nineteen captions, the about page and the calculator, in
// the window's fonts and style, built by the program's own code; the eighteen pages behind the
// other tabs are left empty. A window that shows this first screen, and builds its other pages
// before it appears, cannot start faster or in less memory than this.

#include "conversion/unit_catalogue.h"
#include "ui/application_look.h"
#include "ui/page_control.h"
#include "ui/platform_fonts.h"
#include "ui/simple_calculator.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QWidget>
#include <array>

int main(int argc, char *argv[])
{
    quantaro::PrepareFontLookup();
    QApplication application(argc, argv);
    quantaro::ApplyApplicationLook();

    QWidget window;
    window.setWindowTitle(QStringLiteral("first screen"));
    window.setFixedSize(quantaro::kDesignedClientSize);
    std::array<QWidget *, quantaro::kQuantityCount> emptyPages{};
    for (QWidget *&page : emptyPages) {
        page = new QWidget;
    }
    quantaro::MakePageControl(&window, new QWidget, emptyPages);
    auto *calculator = new quantaro::SimpleCalculator(&window);
    calculator->setGeometry(quantaro::kCalculatorGeometry);
    window.show();
    return QApplication::exec();
}
