/*
 * Checks the application's main window from outside: where it opens, its fixed layout and page
 * order, scrolling, keyboard travel, and how it reports a failed conversion. Tests that need the
 * window build their own TForm1 on the stack, find controls by object name, drive them, and read
 * back what Qt shows. Message boxes go through one shared watcher, started before and finished
 * after each test or data row. Tests that depend on focus or a real window position first wait
 * until the window is exposed or active, since the window system answers in its own time.
 */
#include "support/expected_messages.h"
#include "support/modal_box_watcher.h"
#include "support/named.h"
#include "ui/application_title.h"
#include "ui/conversion_page.h"
#include "ui/main_window.h"
#include "ui/simple_calculator.h"
#include "ui/window_fonts.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace quantaro;
using quantaro::test::Named;

class MainWindowTest : public QObject
{
    Q_OBJECT

    test::ModalBoxWatcher boxes_;

private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each row of a
    // data-driven one, so a box recorded for one row is not counted in the next.
    void init() { boxes_.Start(); }
    void cleanup() { boxes_.Finish(); }

    // The expected points follow from (screen - window) / 2 with a window of 440 x 371: 1024 - 440
    // = 584 gives 292, and 768 - 371 = 397 gives 198.
    void centring_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(292, 198);
        QTest::newRow("640 x 480") << QSize(640, 480) << QPoint(100, 54);
        // -41 / 2 truncates toward zero to -20; the window is not clamped onto the screen.
        QTest::newRow("399 wide") << QSize(399, 480) << QPoint(-20, 54);
        // 300 - 371 = -71, which halves to -35 by the same truncation, so the title bar starts
        // above the top of the screen. Rounding down would give -36 and fail here.
        QTest::newRow("shorter than the window") << QSize(640, 300) << QPoint(100, -35);
    }
    void centring()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, position);
        QCOMPARE(CentredWindowPosition(screen, kDesignedOuterSize), position);
    }

    void windowProperties()
    {
        TForm1 window;
        // The global Form1 must point at the window that was just built, although the test makes
        // it as a local variable and assigns no pointer itself.
        QCOMPARE(Form1, &window);
        QCOMPARE(window.objectName(), QStringLiteral("Form1"));
        QCOMPARE(window.PageControl()->objectName(), QStringLiteral("PageControl1"));
        QCOMPARE(window.windowTitle(), ApplicationTitle());
        QCOMPARE(window.size(), kDesignedClientSize);
        // The three hints are judged separately: minimize and close must be present while maximize
        // must be absent.
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(window.font().family(), InstalledFamily(kWindowFontFamily));
        // pixelSize() returns -1 for a font that was set in points, so this also requires the size
        // to be given in pixels, independent of the screen's resolution.
        QCOMPARE(window.font().pixelSize(), 12);
        QCOMPARE(window.PageControl()->geometry(), QRect(8, 8, 417, 257));
        QCOMPARE(window.Calculator()->objectName(), QStringLiteral("GroupBox36"));
        // Right edge 8 + 417 = 425 and bottom edge 272 + 65 = 337: these are the numbers the
        // scroll bar test below uses as the controls' extent.
        QCOMPARE(window.Calculator()->geometry(), QRect(8, 272, 417, 65));
        QCOMPARE(window.Calculator()->title(), QStringLiteral("簡易電卓"));
    }

    void pagesInOrder()
    {
        TForm1 window;
        // The numbers in the object names do not follow the tab order: TabSheet18 and TabSheet19
        // stand fourth and fifth. Both lists are indexed by tab position, so a page that is added
        // or moved needs the same change in each.
        const QStringList names = {"TabSheet1",  "TabSheet2",  "TabSheet3",  "TabSheet18",
                                   "TabSheet19", "TabSheet4",  "TabSheet5",  "TabSheet6",
                                   "TabSheet7",  "TabSheet8",  "TabSheet9",  "TabSheet10",
                                   "TabSheet11", "TabSheet12", "TabSheet13", "TabSheet14",
                                   "TabSheet15", "TabSheet16", "TabSheet17"};
        const QStringList captions = {"製品情報", "物理定数", "時間",       "長さ",    "重さ",
                                      "力",       "応力",     "エネルギー", "温度",    "磁場",
                                      "磁束",     "磁束密度", "磁化",       "磁化率",  "透磁率",
                                      "照射線量", "吸収線量", "放射能",     "線量当量"};
        QTabWidget *tabs = window.PageControl();
        QCOMPARE(tabs->count(), 19);
        for (int i = 0; i < 19; ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), names[i]);
            QCOMPARE(tabs->tabText(i), captions[i]);
        }
        // Each quantity's page stands at its place: after the two information pages, in the
        // order of the ids.
        for (std::size_t k = 0; k < kQuantityCount; ++k) {
            // Quantity id 0 is expected at tab 2, id 1 at tab 3 and so on. Reordering the ids
            // without reordering the tabs, or the reverse, fails here.
            QCOMPARE(tabs->indexOf(window.Page(static_cast<Quantity>(k))), static_cast<int>(k) + 2);
        }
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(tabs->usesScrollButtons());
    }

    // The labels that size themselves to their text (the about page's and the constants page's)
    // are measured when their page is first opened, not at start-up: once it is open, every one
    // of them is exactly the size of its text.
    void selfSizingLabelsFitTheirTextOnceTheirPageIsOpened()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTabWidget *tabs = window.PageControl();
        for (const char *name : {"TabSheet1", "TabSheet2"}) {
            auto *page = Named<QWidget>(&window, name);
            // Making the page current is the step that opens it, so the labels are measured here;
            // the comparison below would have nothing to rely on before it.
            tabs->setCurrentWidget(page);
            const QList<QLabel *> labels = page->findChildren<QLabel *>();
            // Without this check a page on which no label was found would pass, because the loop
            // would have no turns.
            QVERIFY(!labels.isEmpty());
            for (const QLabel *label : labels) {
                QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
                QCOMPARE(label->size(), label->sizeHint());
            }
        }
    }

    // Scroll bars appear exactly when the client area is smaller than the room the controls
    // take (425 x 337); the controls never move or shrink.
    void scrollBarsOnlyBelowTheControlsExtent_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("as designed, 432 x 344") << QSize(432, 344) << false;
        // The window may lose up to 432 - 425 = 7 columns and 344 - 337 = 7 rows before a control
        // is cut off, so bars must stay away down to exactly 425 x 337.
        QTest::newRow("one column less, 431 x 344") << QSize(431, 344) << false;
        QTest::newRow("exactly the controls, 425 x 337") << QSize(425, 337) << false;
        QTest::newRow("one column short") << QSize(424, 337) << true;
        QTest::newRow("one row short") << QSize(425, 336) << true;
        QTest::newRow("much smaller") << QSize(200, 150) << true;
        QTest::newRow("larger") << QSize(800, 600) << false;
    }
    void scrollBarsOnlyBelowTheControlsExtent()
    {
        QFETCH(QSize, client);
        QFETCH(bool, scrolls);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The rows also need the window to accept being made smaller than its design, down to 200
        // x 150; a minimum size above that would leave the wait below to time out.
        window.resize(client);
        QVERIFY(QTest::qWaitFor([&] { return window.size() == client; }));
        // Lets events still in the queue be handled, so that the bars are read after the scroll
        // area has reacted to its new size.
        QCoreApplication::processEvents();
        auto *scroll = window.findChild<QScrollArea *>();
        QVERIFY(scroll);
        // Either bar counts. A horizontal bar takes height away from the view, so being one column
        // short can bring up the vertical bar as well, and the rows do not say which one appears.
        const bool shown =
            scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible();
        QCOMPARE(shown, scrolls);
        // Compared for each row, the larger one included: at 800 x 600 the controls must not
        // stretch to fill the room either.
        QCOMPARE(window.PageControl()->geometry(), QRect(8, 8, 417, 257));
        QCOMPARE(window.Calculator()->geometry(), QRect(8, 272, 417, 65));
    }

    void ctrlTabWrapsAroundFromAnyControl()
    {
        TForm1 window;
        window.show();
        window.activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the key clicks below are sent to whatever it returns.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTabWidget *tabs = window.PageControl();
        QCOMPARE(QApplication::focusWidget(), tabs->tabBar());

        // From the calculator's first field, backwards from the first page to the last.
        auto *firstTerm = window.findChild<QLineEdit *>(QStringLiteral("Edit35"));
        QVERIFY(firstTerm);
        firstTerm->setFocus();
        // Ctrl+Shift+Tab arrives as Key_Backtab with both modifiers. The focus is in the
        // calculator, outside the tab widget, so the window itself has to see that the key changes
        // the page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabSheet17"));
        // The focus widget is asked for again before each key, because changing the page may have
        // moved the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
    }

    // The Tab key visits the tab row, the shown page's controls, then the calculator's.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("visits");
        // The calculator's six stops come last on whichever page is shown, so they are written
        // once and appended to each row.
        const QStringList calculator = {"Edit35",   "ComboBox1", "Edit36",
                                        "Button18", "Edit37",    "Button19"};
        QTest::newRow("about page takes no focus")
            << "TabSheet1" << (QStringList{"qt_tabwidget_tabbar"} << calculator);
        // A group of radio buttons is a single Tab stop in Qt, so the page's two groups show up as
        // RadioButton1 and RadioButton5 and their other buttons are absent.
        QTest::newRow("time page") << "TabSheet3"
                                   << (QStringList{"qt_tabwidget_tabbar", "RadioButton1",
                                                   "RadioButton5", "Edit1", "Button1", "Edit2"}
                                       << calculator);
        // The parentheses matter: inside them << appends the calculator's names to the list.
        // Without them the names would be streamed into the row as a third value, though the table
        // has two columns.
        QTest::newRow("radioactivity page")
            << "TabSheet16"
            << (QStringList{"qt_tabwidget_tabbar", "RadioButton73", "RadioButton75", "Edit27",
                            "Button14", "Edit28"}
                << calculator);
    }
    void tabOrder()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, visits);
        TForm1 window;
        window.PageControl()->setCurrentWidget(Named<QWidget>(&window, page));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.PageControl()->tabBar()->setFocus();
        QStringList seen;
        // The focus is noted before Tab is pressed, so the first entry is the tab row itself.
        // After as many presses as there are entries, the focus must have come full circle, which
        // the last comparison checks.
        for (qsizetype i = 0; i < visits.size(); ++i) {
            seen << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(seen, visits);
        // And round to the tab row again.
        QCOMPARE(QApplication::focusWidget(), window.PageControl()->tabBar());
    }

    // Pages keep their controls while hidden: a page rebuilt or cleared on each visit would lose
    // the 42.
    void typedTextSurvivesChangingPages()
    {
        TForm1 window;
        QTabWidget *tabs = window.PageControl();
        tabs->setCurrentWidget(window.Page(Quantity::Time));
        auto *input = Named<QLineEdit>(window.Page(Quantity::Time), "Edit1");
        input->setText(QStringLiteral("42"));
        tabs->setCurrentWidget(window.Page(Quantity::Force));
        tabs->setCurrentWidget(window.Page(Quantity::Time));
        QCOMPARE(input->text(), QStringLiteral("42"));
    }

    // A default button would be pressed by Enter from a text field, starting a conversion or
    // calculation nobody asked for.
    void noButtonIsADefaultButton()
    {
        TForm1 window;
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        }
    }

    // The report box stands over the window, wherever the window is, and a window manager keeps
    // it above the window. Where the window opened, the middle of the screen is its middle too.
    void reportStandsOverTheWindow_data()
    {
        QTest::addColumn<QPoint>("moveBy");
        QTest::newRow("where it opened") << QPoint(0, 0);
        QTest::newRow("moved right and down") << QPoint(130, 90);
        QTest::newRow("moved left and up") << QPoint(-150, -110);
    }
    void reportStandsOverTheWindow()
    {
        QFETCH(QPoint, moveBy);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint moved = window.pos() + moveBy;
        window.move(moved);
        // A window manager may carry out the move later, or not exactly, so the test goes on only
        // when the position has really been reached.
        QVERIFY(QTest::qWaitFor([&] { return window.pos() == moved; }));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Named<QLineEdit>(&window, QStringLiteral("Edit1"))->setText(QStringLiteral("abc"));
        Named<QRadioButton>(&window, QStringLiteral("RadioButton6"))->setChecked(true);
        // The time page is not opened first. click() works on a button that is not visible, so the
        // report can be provoked while the first page is still shown.
        Named<QPushButton>(&window, QStringLiteral("Button1"))->click();
        const QList<test::SeenBox> boxes = boxes_.Take();
        QCOMPARE(boxes.size(), 1);
        const test::SeenBox &box = boxes.front();
        // Checked before the comparison, so that two null pointers could not count as a match.
        QVERIFY(box.transientParent != nullptr);
        QCOMPARE(box.transientParent, window.windowHandle());
        // A box is kept on the screen: where the screen cannot hold the window (Qt's minimal
        // platform, which the Windows build's tests run on, has a screen of 240 x 320), the box
        // stands where it can, and only its parent is judged.
        if (!window.screen()->availableGeometry().contains(window.frameGeometry())) {
            QSKIP("the screen is smaller than the window: where the box stands is not judged");
        }
        // Centred on the window, to the pixel that halving an odd size loses.
        const QPoint offset = box.frame.center() - window.frameGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                 qPrintable(QStringLiteral("box at %1, %2 x %3; window at %4, %5 x %6")
                                .arg(QStringLiteral("%1, %2").arg(box.frame.x()).arg(box.frame.y()))
                                .arg(box.frame.width())
                                .arg(box.frame.height())
                                .arg(QStringLiteral("%1, %2")
                                         .arg(window.frameGeometry().x())
                                         .arg(window.frameGeometry().y()))
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
    }

    // On every conversion page a failed conversion is reported under the application title. Each
    // row drives its own page's controls: its input, its second to-unit and its convert button.
    void reportCaptionIsTheTitleOnEveryPage_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("toUnit");
        QTest::addColumn<QString>("button");
        // Keeps the rows short. The order of its parameters must match the order of the columns
        // above, since Qt Test takes the values by position.
        const auto row = [](const char *name, Quantity quantity, const char *input,
                            const char *toUnit, const char *button) {
            QTest::newRow(name) << quantity << QString::fromLatin1(input)
                                << QString::fromLatin1(toUnit) << QString::fromLatin1(button);
        };
        row("time", Quantity::Time, "Edit1", "RadioButton6", "Button1");
        row("length", Quantity::Length, "Edit31", "RadioButton87", "Button16");
        row("weight", Quantity::Weight, "Edit33", "RadioButton96", "Button17");
        row("force", Quantity::Force, "Edit3", "RadioButton13", "Button2");
        row("stress", Quantity::Stress, "Edit5", "RadioButton21", "Button3");
        row("energy", Quantity::Energy, "Edit7", "RadioButton31", "Button4");
        row("temperature", Quantity::Temperature, "Edit9", "RadioButton39", "Button5");
        row("magnetic field", Quantity::MagneticField, "Edit11", "RadioButton44", "Button6");
        row("magnetic flux", Quantity::MagneticFlux, "Edit13", "RadioButton48", "Button7");
        row("magnetic flux density", Quantity::MagneticFluxDensity, "Edit15", "RadioButton52",
            "Button8");
        row("magnetization", Quantity::Magnetization, "Edit17", "RadioButton56", "Button9");
        row("magnetic susceptibility", Quantity::MagneticSusceptibility, "Edit19", "RadioButton60",
            "Button10");
        row("magnetic permeability", Quantity::MagneticPermeability, "Edit21", "RadioButton64",
            "Button11");
        row("exposure", Quantity::Exposure, "Edit23", "RadioButton68", "Button12");
        row("absorbed dose", Quantity::AbsorbedDose, "Edit25", "RadioButton72", "Button13");
        row("radioactivity", Quantity::Radioactivity, "Edit27", "RadioButton76", "Button14");
        row("dose equivalent", Quantity::DoseEquivalent, "Edit29", "RadioButton80", "Button15");
    }
    void reportCaptionIsTheTitleOnEveryPage()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QString, input);
        QFETCH(QString, toUnit);
        QFETCH(QString, button);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The page is looked up by its quantity, not by tab number, so these rows stay valid if
        // the tabs are reordered.
        QWidget *page = window.Page(quantity);
        window.PageControl()->setCurrentWidget(page);
        QCOMPARE(window.PageControl()->currentWidget(), page);
        // Found on the page itself, so a row can only drive the page it names.
        Named<QLineEdit>(page, input)->setText(QStringLiteral("abc"));
        Named<QRadioButton>(page, toUnit)->setChecked(true);
        Named<QPushButton>(page, button)->click();
        const QList<test::SeenBox> boxes = boxes_.Take();
        // Exactly one box: none would mean that the button is not connected or the failure is
        // swallowed, two that it is reported twice.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front().title, ApplicationTitle());
        QCOMPARE(boxes.front().text, test::expected::Reported(test::expected::kConversionFailed));
    }
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and must be complete at that point.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
