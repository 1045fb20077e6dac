/*
 * Drives the conversion pages of a real TForm1 with Qt Test and checks their names, geometry,
 * texts, conversions and keyboard handling. Page() turns the numbers in a page's
 * ConversionPageDescription into object names and collects the widgets found into a PageControls,
 * which the tests then click, type into and read. The init and cleanup slots give each test its
 * own window, so picks and texts never carry over. Message boxes go to a shared watcher, and a
 * test calls Take() to learn whether an action raised one. Tests of text-dependent sizes, mouse
 * clicks or focus make the page current first.
 */
#include "support/expected_messages.h"
#include "support/modal_box_watcher.h"
#include "support/named.h"
#include "ui/application_title.h"
#include "ui/conversion_page.h"
#include "ui/conversion_page_layout.h"
#include "ui/main_window.h"
#include "ui/window_fonts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace quantaro;
using quantaro::test::Named;
namespace expected = quantaro::test::expected;

namespace {

// The controls of one page, found by their names in the real window.
struct PageControls
{
    // These pointers are borrowed from the window's widget tree. cleanup() deletes the window, so
    // a PageControls must not be kept beyond the test that filled it.
    QWidget *page;
    // Index k is the radio button in row k from the top, and index 0 is the base unit. The tests
    // pick units by this index, so reordering units on a page changes what their numbers mean.
    QList<QRadioButton *> from;
    QList<QRadioButton *> to;
    QLineEdit *input;
    QLineEdit *output;
    QPushButton *button;
};

// A control of fixed size keeps its left and top; it may grow to show its caption whole in the
// font it got, never shrink.
void KeepsCornerAndAtLeastSize(const QWidget *control, const QRect &designed)
{
    // A failing QCOMPARE or QVERIFY2 returns only from this helper. The test is marked as failed,
    // but the calling loop goes on to the next control.
    QCOMPARE(control->pos(), designed.topLeft());
    // For a designed 113 x 17, a control of 120 x 17 passes and one of 112 x 17 fails. The message
    // gives the object name, because the callers check many controls in a loop.
    QVERIFY2(control->width() >= designed.width() && control->height() >= designed.height(),
             qPrintable(control->objectName()));
}

} // namespace

// Qt Test runs the private slots as tests. One with a partner ending in _data runs once for each
// row of that partner, and init() and cleanup() surround each of those runs, not just each
// function.
class ConversionPageTest : public QObject
{
    Q_OBJECT

private:
    // Set only between init() and cleanup(); the helpers and tests use it without a null check.
    TForm1 *window_ = nullptr;
    // Belongs to the test object and not to the window, so it can start before the window exists
    // and outlast a single test. The failure test expects one box from each of two Take() calls,
    // so Take() has to empty the record.
    test::ModalBoxWatcher boxes_;

    // The page's controls in the order its group boxes list them.
    PageControls Page(Quantity quantity)
    {
        // The description holds bare numbers, and the widget names are a kind followed by a
        // number. The target group has no number of its own: it is the source group's plus one, so
        // 32 gives GroupBox32 and GroupBox33.
        const ConversionPageDescription &names = ConversionPageOf(quantity);
        PageControls controls{window_->Page(quantity), {}, {}, nullptr, nullptr, nullptr};
        auto *fromGroup =
            Named<QGroupBox>(controls.page, QStringLiteral("GroupBox%1").arg(names.fromGroup));
        auto *toGroup =
            Named<QGroupBox>(controls.page, QStringLiteral("GroupBox%1").arg(names.fromGroup + 1));
        // findChildren returns children in the order they were added to their parent, which is
        // what makes the list index stand for the row. Creating the radio buttons in another order
        // would break the tests that index them.
        controls.from = fromGroup->findChildren<QRadioButton *>();
        controls.to = toGroup->findChildren<QRadioButton *>();
        controls.input = Named<QLineEdit>(controls.page, QStringLiteral("Edit%1").arg(names.input));
        controls.output =
            Named<QLineEdit>(controls.page, QStringLiteral("Edit%1").arg(names.output));
        controls.button =
            Named<QPushButton>(controls.page, QStringLiteral("Button%1").arg(names.button));
        return controls;
    }

private slots:
    void init()
    {
        // The watcher starts before the window is built, so a box raised while the window is
        // constructed or shown is caught too.
        boxes_.Start();
        // Expected outputs such as 1.5 use a decimal point. The locale is fixed before the window
        // is created so that the machine's own setting, perhaps with a decimal comma, cannot
        // change texts that go through the default locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window_ = new TForm1;
        window_->show();
        // Clicks and focus need a window that is really on screen, and show() alone does not wait
        // for that.
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanup()
    {
        boxes_.Finish();
        // Deleting the window deletes its child widgets as well, so the controls need no cleaning
        // up of their own.
        delete window_;
        window_ = nullptr;
    }

    // Every control of every page carries its name, caption and place.
    void controlsOfEveryPage_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("names");
        // The page name serves both as the row's tag and as expected data, so a failure in the log
        // names its page directly.
        auto row = [](Quantity quantity, const char *page, QStringList names) {
            QTest::newRow(page) << quantity << QString::fromLatin1(page) << names;
        };
        // Of the radio buttons, a row lists the first and last of each group. Here 1 to 4 are the
        // source units and 5 to 8 the targets, so the page has four units a side; pages with two
        // units a side have all four buttons listed.
        row(Quantity::Time, "TabSheet3",
            {"GroupBox1", "GroupBox2", "RadioButton1", "RadioButton4", "RadioButton5",
             "RadioButton8", "Edit1", "Edit2", "Button1", "Label32", "Label33", "Label34"});
        row(Quantity::Length, "TabSheet18",
            {"GroupBox32", "GroupBox33", "RadioButton81", "RadioButton85", "RadioButton86",
             "RadioButton90", "Edit31", "Edit32", "Button16", "Label111", "Label112", "Label113"});
        row(Quantity::Weight, "TabSheet19",
            {"GroupBox34", "GroupBox35", "RadioButton91", "RadioButton94", "RadioButton95",
             "RadioButton98", "Edit33", "Edit34", "Button17", "Label114", "Label115", "Label116"});
        row(Quantity::Force, "TabSheet4",
            {"GroupBox3", "GroupBox4", "RadioButton9", "RadioButton11", "RadioButton12",
             "RadioButton14", "Edit3", "Edit4", "Button2", "Label35", "Label36", "Label37"});
        row(Quantity::Stress, "TabSheet5",
            {"GroupBox5", "GroupBox6", "RadioButton15", "RadioButton19", "RadioButton20",
             "RadioButton24", "Edit5", "Edit6", "Button3", "Label38", "Label39", "Label40"});
        row(Quantity::Energy, "TabSheet6",
            {"GroupBox7", "GroupBox8", "RadioButton25", "RadioButton29", "RadioButton30",
             "RadioButton34", "Edit7", "Edit8", "Button4", "Label41", "Label42", "Label43"});
        row(Quantity::Temperature, "TabSheet7",
            {"GroupBox9", "GroupBox10", "RadioButton35", "RadioButton37", "RadioButton38",
             "RadioButton40", "Edit9", "Edit10", "Button5", "Label44", "Label45", "Label46"});
        row(Quantity::MagneticField, "TabSheet8",
            {"GroupBox11", "GroupBox12", "RadioButton41", "RadioButton42", "RadioButton43",
             "RadioButton44", "Edit11", "Edit12", "Button6", "Label47", "Label48", "Label49"});
        row(Quantity::MagneticFlux, "TabSheet9",
            {"GroupBox13", "GroupBox14", "RadioButton45", "RadioButton46", "RadioButton47",
             "RadioButton48", "Edit13", "Edit14", "Button7", "Label50", "Label51", "Label52"});
        row(Quantity::MagneticFluxDensity, "TabSheet10",
            {"GroupBox15", "GroupBox16", "RadioButton49", "RadioButton50", "RadioButton51",
             "RadioButton52", "Edit15", "Edit16", "Button8", "Label53", "Label54", "Label55"});
        // This page and the next carry a fourth label, a note on mass-based units, whose text and
        // place noteLabels() checks.
        row(Quantity::Magnetization, "TabSheet11",
            {"GroupBox17", "GroupBox18", "RadioButton53", "RadioButton54", "RadioButton55",
             "RadioButton56", "Edit17", "Edit18", "Button9", "Label56", "Label57", "Label58",
             "Label59"});
        row(Quantity::MagneticSusceptibility, "TabSheet12",
            {"GroupBox19", "GroupBox20", "RadioButton57", "RadioButton58", "RadioButton59",
             "RadioButton60", "Edit19", "Edit20", "Button10", "Label60", "Label61", "Label62",
             "Label63"});
        row(Quantity::MagneticPermeability, "TabSheet13",
            {"GroupBox21", "GroupBox22", "RadioButton61", "RadioButton62", "RadioButton63",
             "RadioButton64", "Edit21", "Edit22", "Button11", "Label64", "Label65", "Label66"});
        row(Quantity::Exposure, "TabSheet14",
            {"GroupBox23", "GroupBox24", "RadioButton65", "RadioButton66", "RadioButton67",
             "RadioButton68", "Edit23", "Edit24", "Button12", "Label67", "Label68", "Label69"});
        row(Quantity::AbsorbedDose, "TabSheet15",
            {"GroupBox25", "GroupBox26", "RadioButton69", "RadioButton70", "RadioButton71",
             "RadioButton72", "Edit25", "Edit26", "Button13", "Label70", "Label71", "Label72"});
        row(Quantity::Radioactivity, "TabSheet16",
            {"GroupBox27", "GroupBox28", "RadioButton73", "RadioButton74", "RadioButton75",
             "RadioButton76", "Edit27", "Edit28", "Button14", "Label73", "Label74", "Label75"});
        row(Quantity::DoseEquivalent, "TabSheet17",
            {"GroupBox29", "GroupBox30", "RadioButton77", "RadioButton78", "RadioButton79",
             "RadioButton80", "Edit29", "Edit30", "Button15", "Label76", "Label77", "Label78"});
    }
    void controlsOfEveryPage()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QString, page);
        QFETCH(QStringList, names);
        QWidget *sheet = window_->Page(quantity);
        QCOMPARE(sheet->objectName(), page);
        for (const QString &name : names) {
            // The search starts at the page and goes down through its group boxes. A control with
            // the right name on the wrong page is therefore reported as missing.
            QVERIFY2(sheet->findChild<QWidget *>(name), qPrintable(name));
        }
        const PageControls c = Page(quantity);
        // parentWidget() returns a plain QWidget, so the title is read as a property instead of
        // through a cast. A parent without a title would give an empty string and fail the
        // comparison.
        QCOMPARE(c.from.first()->parentWidget()->property("title").toString(),
                 QStringLiteral("換算前単位"));
        QCOMPARE(c.to.first()->parentWidget()->property("title").toString(),
                 QStringLiteral("換算後単位"));
        QCOMPARE(c.button->text(), QStringLiteral("換算"));
        QVERIFY(c.input->text().isEmpty() && c.output->text().isEmpty());
        QVERIFY(!c.output->isReadOnly());
        // The base unit is chosen at start on both sides, and only it.
        for (qsizetype k = 0; k < c.from.size(); ++k) {
            // The loop runs over the first list and indexes both, which relies on the two groups
            // holding the same number of units.
            QCOMPARE(c.from[k]->isChecked(), k == 0);
            QCOMPARE(c.to[k]->isChecked(), k == 0);
        }
    }

    // The common rule at each number of units, and the pages that depart from it.
    void layoutRule_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<int>("groupHeight");
        QTest::addColumn<int>("labelTop");
        QTest::addColumn<int>("fieldTop");
        QTest::addColumn<int>("arrowTop");
        // With n units the group is 17 + 24n high, the labels start 15 pixels below that height's
        // value and the fields 16 below the labels. For n = 2 this gives 65, 80 and 96. The arrow
        // follows no even step: it moves by 8, then 16, then 8 pixels.
        QTest::newRow("n = 2") << Quantity::MagneticField << 65 << 80 << 96 << 32;
        QTest::newRow("n = 3") << Quantity::Force << 89 << 104 << 120 << 40;
        QTest::newRow("n = 4") << Quantity::Weight << 113 << 128 << 144 << 56;
        QTest::newRow("n = 5") << Quantity::Stress << 137 << 152 << 168 << 64;
        // Two units, so the other values equal the n = 2 row; only the arrow is at 28 instead of
        // 32.
        QTest::newRow("radioactivity arrow") << Quantity::Radioactivity << 65 << 80 << 96 << 28;
    }
    void layoutRule()
    {
        QFETCH(Quantity, quantity);
        QFETCH(int, groupHeight);
        QFETCH(int, labelTop);
        QFETCH(int, fieldTop);
        QFETCH(int, arrowTop);
        const ConversionPageDescription &names = ConversionPageOf(quantity);
        const PageControls c = Page(quantity);
        // Sizes that follow a text are taken when the page is first opened.
        window_->PageControl()->setCurrentWidget(c.page);
        // The columns are fixed: the source group spans x 24 to 169 and the target group starts at
        // 240. The arrow at 192 and the convert button at 176 sit in the gap between them.
        QCOMPARE(c.from.first()->parentWidget()->geometry(), QRect(24, 8, 145, groupHeight));
        QCOMPARE(c.to.first()->parentWidget()->geometry(), QRect(240, 8, 145, groupHeight));
        for (qsizetype k = 0; k < c.from.size(); ++k) {
            // The position is relative to the group box, so one rectangle serves both sides. Row k
            // = 2 starts at 16 + 48 = 64. The last row ends 8 pixels above the bottom of the
            // group: for five units, 112 + 17 = 129 of 137.
            const QRect expected(16, 16 + 24 * static_cast<int>(k), 113, 17);
            for (const QRadioButton *radio : {c.from[k], c.to[k]}) {
                KeepsCornerAndAtLeastSize(radio, expected);
            }
        }
        auto *arrow = Named<QLabel>(c.page, QStringLiteral("Label%1").arg(names.arrowLabel));
        QCOMPARE(arrow->pos(), QPoint(192, arrowTop));
        // Only the corner is given as numbers. The size depends on the font found on the machine,
        // so it is compared with the label's own hint.
        QCOMPARE(arrow->size(), arrow->sizeHint());
        QCOMPARE(arrow->text(), QStringLiteral("→"));
        // pixelSize() returns -1 for a font set in points, so this also makes sure the size was
        // given in pixels.
        QCOMPARE(arrow->font().pixelSize(), 27);
        QVERIFY(arrow->font().bold());
        QCOMPARE(arrow->font().family(), InstalledFamily(kWindowFontFamily));
        auto *inputLabel = Named<QLabel>(c.page, QStringLiteral("Label%1").arg(names.inputLabel));
        auto *outputLabel =
            Named<QLabel>(c.page, QStringLiteral("Label%1").arg(names.inputLabel + 1));
        QCOMPARE(inputLabel->text(), QStringLiteral("換算前値"));
        QCOMPARE(outputLabel->text(), QStringLiteral("換算後値"));
        QCOMPARE(inputLabel->pos(), QPoint(72, labelTop));
        QCOMPARE(outputLabel->pos(), QPoint(288, labelTop));
        for (const QLabel *label : {inputLabel, outputLabel}) {
            QCOMPARE(label->size(), label->sizeHint());
        }
        KeepsCornerAndAtLeastSize(c.button, QRect(176, labelTop, 57, 41));
        // Unlike the buttons, the fields must match exactly and may not grow.
        QCOMPARE(c.input->geometry(), QRect(24, fieldTop, 145, 20));
        QCOMPARE(c.output->geometry(), QRect(240, fieldTop, 145, 20));
    }

    void timePageRadioWidths()
    {
        const PageControls c = Page(Quantity::Time);
        window_->PageControl()->setCurrentWidget(c.page);
        // Widths run from the top row down. This page departs from the common width of 113, which
        // is why it has its own test and no row in layoutRule_data().
        const QList<int> fromWidths = {65, 57, 41, 41};
        const QList<int> toWidths = {57, 57, 49, 41};
        for (qsizetype k = 0; k < 4; ++k) {
            const int top = 16 + 24 * static_cast<int>(k);
            KeepsCornerAndAtLeastSize(c.from[k], QRect(16, top, fromWidths[k], 17));
            KeepsCornerAndAtLeastSize(c.to[k], QRect(16, top, toWidths[k], 17));
        }
    }

    void noteLabels()
    {
        auto *magnetization = Named<QLabel>(window_, QStringLiteral("Label59"));
        auto *susceptibility = Named<QLabel>(window_, QStringLiteral("Label63"));
        for (const QLabel *note : {magnetization, susceptibility}) {
            // setCurrentWidget() needs a page of the tab widget, so this works only while each
            // note is a direct child of its page and not nested in a group box.
            window_->PageControl()->setCurrentWidget(note->parentWidget());
            QCOMPARE(note->size(), note->sizeHint());
        }
        QCOMPARE(magnetization->pos(), QPoint(56, 128));
        // The escapes spell out characters that are easily confused with others: U+3000 is a
        // full-width space and U+FF65 a half-width middle dot. A look-alike in the caption would
        // fail the comparison.
        QCOMPARE(magnetization->text(),
                 QStringLiteral(
                     "質量磁化\u300010^-3 Wb\uFF65m/kg = Wb\uFF65m/g = 4\u03C0\u00D710^-7 emg/g"));
        QCOMPARE(susceptibility->pos(), QPoint(40, 128));
        QCOMPARE(susceptibility->text(),
                 QStringLiteral(
                     "質量磁化率\u300010^-3 Hm^2/kg = Hm^2/g = (4\u03C0)^2\u00D710^-7 emg/g"));
    }

    void energyWattHourCaptionsDifferByGroup()
    {
        const PageControls c = Page(Quantity::Energy);
        // Index 4 is the fifth button in each group. The two captions for the same unit differ on
        // purpose here, so the groups cannot share one list of captions.
        QCOMPARE(c.from[4]->text(), QStringLiteral("Wh (W = J/s)"));
        QCOMPARE(c.to[4]->text(), QStringLiteral("Wh"));
    }

    // Typing, picking and clicking as a user does; the output is written on success only.
    void convertsWithTheCheckedUnits_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // The two numbers are row indexes in the source and target groups. Day is row 3 and second
        // row 0, so 1 becomes 24 x 3600 = 86400.
        QTest::newRow("1 day to second") << Quantity::Time << 3 << 0 << "1"
                                         << "86400";
        QTest::newRow("1 foot to inch") << Quantity::Length << 2 << 1 << "1"
                                        << "12";
        // Outputs are compared as text, so the number format counts too: this one has 15
        // significant digits and a signed exponent, while the becquerel row below is written out
        // in full as 37000000000.
        QTest::newRow("1 joule to eV") << Quantity::Energy << 0 << 1 << "1"
                                       << "6.24149596175211E+18";
        QTest::newRow("212 F to C") << Quantity::Temperature << 2 << 1 << "212"
                                    << "100";
        QTest::newRow("base to base passes abc through")
            << Quantity::MagneticFlux << 0 << 0 << "abc"
            << "abc";
        // The blanks and the trailing zero survive, so between base units the text is copied, not
        // read as a number and written again as 1.5.
        QTest::newRow("base to base passes blanks through")
            << Quantity::DoseEquivalent << 0 << 0 << " 1.50 "
            << " 1.50 ";
        QTest::newRow("1 Ci to Bq") << Quantity::Radioactivity << 1 << 0 << "1"
                                    << "37000000000";
    }
    void convertsWithTheCheckedUnits()
    {
        QFETCH(Quantity, quantity);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, input);
        QFETCH(QString, output);
        const PageControls c = Page(quantity);
        window_->PageControl()->setCurrentWidget(c.page);
        QTest::mouseClick(c.from[from], Qt::LeftButton);
        QTest::mouseClick(c.to[to], Qt::LeftButton);
        // The window is new for each row and the field starts empty, so what is typed is the whole
        // input.
        QTest::keyClicks(c.input, input);
        QTest::mouseClick(c.button, Qt::LeftButton);
        QCOMPARE(boxes_.Take().size(), 0);
        QCOMPARE(c.output->text(), output);
        QCOMPARE(c.input->text(), input);
        QVERIFY(c.from[from]->isChecked());
        QVERIFY(c.to[to]->isChecked());
    }

    void failureReportsOnceAndChangesNothing()
    {
        const PageControls c = Page(Quantity::Length);
        window_->PageControl()->setCurrentWidget(c.page);
        c.output->setText(QStringLiteral("before"));
        // A target other than the base unit is needed for the failure: from base to base, abc
        // would be passed through without a box.
        c.to[1]->click();
        c.input->setText(QStringLiteral("abc"));
        QTest::mouseClick(c.button, Qt::LeftButton);
        const QList<test::SeenBox> boxes = boxes_.Take();
        // This check must come before front(), which is undefined on an empty list; QCOMPARE
        // leaves the test if no box was seen.
        QCOMPARE(boxes.size(), 1);
        const test::SeenBox &box = boxes.front();
        QCOMPARE(box.title, ApplicationTitle());
        QCOMPARE(box.text, expected::Reported(expected::kConversionFailed));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QVERIFY(box.applicationModal);
        QCOMPARE(c.output->text(), QStringLiteral("before"));
        QCOMPARE(c.input->text(), QStringLiteral("abc"));
        QVERIFY(c.from[0]->isChecked() && c.to[1]->isChecked());

        // A second failure gives a box of its own; then a valid input converts.
        c.input->setText(QStringLiteral("1e308"));
        // 1e308 is itself a valid double, but in inches it is 1e308 / 0.0254, about 3.9e309 and
        // beyond the largest double. The text is therefore the overflow message, not the one for
        // unreadable input.
        c.button->click();
        const QList<test::SeenBox> second = boxes_.Take();
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.front().text, expected::Reported(expected::kOverflow));
        // 0.0254 m is exactly one inch, so the output changes from its marker to 1 and shows that
        // earlier failures leave nothing behind.
        c.input->setText(QStringLiteral("0.0254"));
        c.button->click();
        QCOMPARE(boxes_.Take().size(), 0);
        QCOMPARE(c.output->text(), QStringLiteral("1"));
    }

    void convertingTouchesOnlyItsOwnPage()
    {
        // No page is opened here, since setText() and click() work on a widget whether or not it
        // is visible.
        const PageControls time = Page(Quantity::Time);
        const PageControls length = Page(Quantity::Length);
        length.output->setText(QStringLiteral("kept"));
        time.input->setText(QStringLiteral("5"));
        time.button->click();
        QCOMPARE(time.output->text(), QStringLiteral("5"));
        QCOMPARE(length.output->text(), QStringLiteral("kept"));
        // Choosing units converts nothing by itself.
        time.to[1]->click();
        // With minutes now chosen, 5 seconds would read about 0.083, so an unchanged 5 shows that
        // no conversion ran.
        QCOMPARE(time.output->text(), QStringLiteral("5"));
    }

    void emptyInputEmptiesTheOutputWhenPassingThrough()
    {
        const PageControls c = Page(Quantity::Stress);
        // The old text makes the difference visible: both groups start at the base unit, so the
        // empty input must be copied over it.
        c.output->setText(QStringLiteral("old"));
        c.button->click();
        QCOMPARE(c.output->text(), QString());
    }

    // Only the checked button of a group is a Tab stop; the arrow keys pick within the group.
    void keyboardPicksUnits()
    {
        const PageControls c = Page(Quantity::Time);
        window_->PageControl()->setCurrentWidget(c.page);
        window_->activateWindow();
        // Focus widgets are reported only for an active window, so the focus checks below would
        // fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(window_));
        c.from[0]->setFocus();
        QTest::keyClick(c.from[0], Qt::Key_Down);
        QVERIFY(c.from[1]->isChecked());
        QCOMPARE(QApplication::focusWidget(), c.from[1]);
        QTest::keyClick(c.from[1], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.to[0]); // the to group's checked button
        QTest::keyClick(c.to[0], Qt::Key_Down);
        // The first Down moved the focus along with the check mark, so the second key goes to row
        // 1 to reach row 2.
        QTest::keyClick(c.to[1], Qt::Key_Down);
        QVERIFY(c.to[2]->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.input);
        QTest::keyClicks(c.input, QStringLiteral("90"));
        QTest::keyClick(c.input, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.button);
        QTest::keyClick(c.button, Qt::Key_Space);
        QCOMPARE(c.output->text(), QStringLiteral("1.5")); // 90 minutes in hours
        // Shift+Tab back from the button re-enters the groups at their checked buttons.
        QTest::keyClick(c.button, Qt::Key_Backtab, Qt::ShiftModifier);
        // The step before this one went from the button to the input field, so this one goes from
        // the field into the target group.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), c.to[2]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), c.from[1]);
    }

    // Keys can come faster than the window handles its events: those typed after a Tab into
    // the value field, before its queued select-all has run, replace the old text as the
    // toolkit's own selection on Tab would make them, and none of them is lost.
    void keysTypedAsTheFocusArrivesReplaceTheText_data()
    {
        QTest::addColumn<bool>("selectAllFirst");
        QTest::newRow("typed at once") << false;
        QTest::newRow("after Ctrl+A") << true;
    }
    void keysTypedAsTheFocusArrivesReplaceTheText()
    {
        QFETCH(bool, selectAllFirst);
        const PageControls c = Page(Quantity::Length);
        window_->PageControl()->setCurrentWidget(c.page);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        // The old text tells the outcomes apart. The right result is -50; 12-50 would mean the
        // keys were appended, and 0 that a late select-all let the last key replace the first two.
        c.input->setText(QStringLiteral("12"));
        c.input->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), c.input);
        if (selectAllFirst) {
            // Here the text is already selected by the user's own shortcut, and the queued
            // select-all must still not disturb what follows.
            QTest::keySequence(c.input, QKeySequence::SelectAll);
        }
        QTest::keyClicks(c.input, QStringLiteral("-5"));
        QCoreApplication::sendPostedEvents(); // the select-all queued as the focus came
        // This key comes after the queued selection has been delivered and must be added to -5,
        // not replace it.
        QTest::keyClicks(c.input, QStringLiteral("0"));
        QCOMPARE(c.input->text(), QStringLiteral("-50"));
    }

    void enterOnAFieldPressesNothing()
    {
        const PageControls c = Page(Quantity::Length);
        window_->PageControl()->setCurrentWidget(c.page);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        c.input->setFocus();
        QTest::keyClicks(c.input, QStringLiteral("abc"));
        // Both groups are at the base unit, so a convert button pressed by mistake would copy abc
        // over this marker.
        c.output->setText(QStringLiteral("same"));
        QTest::keyClick(c.input, Qt::Key_Return);
        QTest::keyClick(c.input, Qt::Key_Escape);
        QCOMPARE(c.output->text(), QStringLiteral("same"));
        // Enter on the focused convert button presses it.
        c.button->setFocus();
        // The input still holds abc after Return and Escape, so this press copies it to the output
        // and raises no box.
        QTest::keyClick(c.button, Qt::Key_Return);
        QCOMPARE(c.output->text(), QStringLiteral("abc"));
        QCOMPARE(boxes_.Take().size(), 0);
    }
};

// Creates the QApplication and runs the slots. The class is declared in a source file, so its
// generated moc code has to be included after it.
QTEST_MAIN(ConversionPageTest)
#include "conversion_page_test.moc"
