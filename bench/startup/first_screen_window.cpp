// A second reference for the start-up measurement: what the program shows at start-up and
// nothing more. The tab row with all nineteen captions, the about page and the calculator, in
// the window's fonts and style, built from the program's own classes; the eighteen pages behind
// the other tabs are left empty. A window that shows this first screen, and builds its other
// pages before it appears, cannot start faster or in less memory than this.

#include "conversion/unit_catalogue.h"
#include "ui/about_page.h"
#include "ui/application_look.h"
#include "ui/font_configuration.h"
#include "ui/simple_calculator.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char *argv[])
{
    quantaro::InstallFontConfiguration();
    QApplication application(argc, argv);
    quantaro::ApplyApplicationLook();

    QWidget window;
    window.setWindowTitle(QStringLiteral("first screen"));
    window.setFixedSize(quantaro::kDesignedClientSize);
    auto *pages = new QTabWidget(&window);
    pages->setGeometry(quantaro::kPageControlGeometry);
    pages->setUsesScrollButtons(true);
    pages->addTab(new quantaro::AboutPage, QStringLiteral("製品情報"));
    pages->addTab(new QWidget, QStringLiteral("物理定数"));
    for (const quantaro::UnitCategory &category : quantaro::UnitCatalogue::Categories()) {
        pages->addTab(new QWidget, category.PageCaption);
    }
    auto *calculator = new quantaro::SimpleCalculator(&window);
    calculator->setGeometry(quantaro::kCalculatorGeometry);
    window.show();
    return QApplication::exec();
}
