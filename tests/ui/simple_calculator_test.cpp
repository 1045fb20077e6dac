/*
 * Exercises the four-function calculator alone, inside a bare widget instead of the main window.
 * Before each test a new calculator is built and its six controls are looked up by object name;
 * the test then types, clicks or presses keys and compares the texts and the chosen operator with
 * what is expected. Failed calculations are seen through a message box watcher, which must hold
 * exactly one box after a failure and none after a success. Font substitutions and the default
 * locale are set once, before the first widget exists.
 */
#include "quantaro/version.h"
#include "support/expected_messages.h"
#include "support/modal_box_watcher.h"
#include "ui/simple_calculator.h"
#include "ui/window_fonts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <limits>
#include <memory>

using namespace quantaro;
namespace expected = quantaro::test::expected;

namespace {

// The order is that of the selector's entries: 0 plus, 1 minus, 2 times, 3 divide, and the tests
// choose an operator by that index. Plus and minus are the full-width characters, not the ASCII
// ones.
const QString kPlus = QStringLiteral("\uFF0B");
const QString kMinus = QStringLiteral("\uFF0D");
const QString kTimes = QStringLiteral("\u00D7");
const QString kDivide = QStringLiteral("\u00F7");
// Written out here instead of calling a function of the program, so that the wording itself is
// checked. The version is joined in by the preprocessor and must therefore be a string literal.
const QString kTitle = QStringLiteral("物理量単位換算ソフト「Quantaro」Ver." QUANTARO_VERSION);

} // namespace

class SimpleCalculatorTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // The calculator belongs to window_ and the controls to the calculator, so these plain
    // pointers are valid from init() until cleanup() and must not be deleted here.
    SimpleCalculator *calculator_ = nullptr;
    QLineEdit *first_ = nullptr;
    QComboBox *selector_ = nullptr;
    QLineEdit *second_ = nullptr;
    QPushButton *equals_ = nullptr;
    QLineEdit *answer_ = nullptr;
    QPushButton *carry_ = nullptr;
    test::ModalBoxWatcher boxes_;

    // Gives null when there is no direct child with that name and type; init() checks all six
    // results before a test can use them.
    template <typename T> T *Control(const char *name)
    {
        return calculator_->findChild<T *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    // Sends real key events, as a user would, which add to the text already there; hence the
    // clear() first. An empty text simply leaves the field empty.
    void Type(QLineEdit *field, const QString &text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    // The three texts and the selector, as one comparable value.
    QStringList Snapshot() const
    {
        // The index is included because an empty operator text alone would not prove that nothing
        // is chosen; "-1" does.
        return {first_->text(), selector_->currentText(),
                QString::number(selector_->currentIndex()), second_->text(), answer_->text()};
    }

private slots:
    void initTestCase()
    {
        // Fixes Qt's default locale, so that the expected decimal point in "0.25" does not hang on
        // the settings of the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        InstallFontSubstitutions();
    }

    void init()
    {
        boxes_.Start();
        window_ = std::make_unique<QWidget>();
        // Room enough for the group box placed below, which ends at 8 + 417 = 425 across and 272 +
        // 65 = 337 down.
        window_->resize(433, 345);
        calculator_ = new SimpleCalculator(window_.get());
        calculator_->setGeometry(8, 272, 417, 65);
        first_ = Control<QLineEdit>("Edit35");
        selector_ = Control<QComboBox>("ComboBox1");
        second_ = Control<QLineEdit>("Edit36");
        equals_ = Control<QPushButton>("Button18");
        answer_ = Control<QLineEdit>("Edit37");
        carry_ = Control<QPushButton>("Button19");
        QVERIFY(first_ && selector_ && second_ && equals_ && answer_ && carry_);
        window_->show();
        window_->activateWindow();
        // Focus and Tab handling need an active window, so no test starts before that.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup()
    {
        boxes_.Finish();
        // Deletes the calculator and its controls along with the window, so no text, operator or
        // focus is carried into the next test.
        window_.reset();
    }

    void groupBox()
    {
        QCOMPARE(calculator_->objectName(), QStringLiteral("GroupBox36"));
        QCOMPARE(calculator_->title(), QStringLiteral("簡易電卓"));
        // Six is the number of controls looked up in init(); a further widget placed directly in
        // the box would have to be added to the tests too.
        QCOMPARE(calculator_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 6);
    }

    // Positions are relative to the group box. The caption is compared for push buttons alone, so
    // the other rows leave it empty; the spoken name is what a screen reader announces, which
    // fields without a caption need to be given.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spokenName");

        QTest::newRow("first term")
            << "Edit35"
            << "QLineEdit" << QRect(24, 16, 145, 20) << QString() << QStringLiteral("第１項");
        QTest::newRow("operator") << "ComboBox1"
                                  << "QComboBox" << QRect(176, 16, 65, 18) << QString()
                                  << QStringLiteral("演算子");
        QTest::newRow("second term")
            << "Edit36"
            << "QLineEdit" << QRect(248, 16, 145, 20) << QString() << QStringLiteral("第２項");
        QTest::newRow("equals") << "Button18"
                                << "QPushButton" << QRect(176, 40, 65, 17)
                                << QStringLiteral("\uFF1D") << QStringLiteral("\uFF1D");
        QTest::newRow("answer") << "Edit37"
                                << "QLineEdit" << QRect(248, 40, 145, 20) << QString()
                                << QStringLiteral("解");
        QTest::newRow("carry-over")
            << "Button19"
            << "QPushButton" << QRect(24, 40, 145, 17) << QStringLiteral("解を第\uFF11項に代入")
            << QStringLiteral("解を第\uFF11項に代入");
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, spokenName);

        auto *control = calculator_->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(control);
        // Accepts subclasses as well, so a control may be specialised without changing the table.
        QVERIFY(control->inherits(className.toLatin1().constData()));
        // Placed as designed; a stand-in font may make a control grow right and down to show its
        // whole text (by how much is fixed_sizes_test's to check: Windows draws the carry-over's
        // caption a row taller than Linux does).
        QCOMPARE(control->pos(), geometry.topLeft());
        QVERIFY2(
            control->width() >= geometry.width() && control->height() >= geometry.height(),
            qPrintable(QStringLiteral("%1 x %2").arg(control->width()).arg(control->height())));
        QCOMPARE(control->font().family(), InstalledFamily(kWindowFontFamily));
        QCOMPARE(control->font().pixelSize(), 12);
        QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name),
                 spokenName);
        if (auto *field = qobject_cast<QLineEdit *>(control)) {
            QVERIFY(field->text().isEmpty());
            QVERIFY(!field->isReadOnly());
            // QLineEdit stops at 32767 characters unless told otherwise, which would cut the paste
            // tested at the end.
            QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
            QCOMPARE(field->cursor().shape(), Qt::IBeamCursor);
        }
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            QCOMPARE(button->text(), caption);
            // autoDefault lets Enter press the button that has the focus. Qt turns it on by itself
            // only inside a dialog, so here it has to be set explicitly, and without making the
            // button a default one.
            QVERIFY(button->autoDefault());
            QVERIFY(!button->isDefault());
        }
    }

    void operatorList()
    {
        QVERIFY(!selector_->isEditable());
        // Nothing is chosen at the start. This is a working state, not an error: the next test
        // shows what "＝" does in it.
        QCOMPARE(selector_->currentIndex(), -1);
        QCOMPARE(selector_->currentText(), QString());
        QStringList items;
        for (int i = 0; i < selector_->count(); ++i) {
            items << selector_->itemText(i);
            // The height of each row in the opened list, in pixels.
            QCOMPARE(selector_->view()->sizeHintForRow(i), 12);
        }
        QCOMPARE(items, QStringList({kPlus, kMinus, kTimes, kDivide}));
    }

    void calculateCarryOverAndRecalculate()
    {
        Type(first_, QStringLiteral("1"));
        selector_->setCurrentIndex(0);
        Type(second_, QStringLiteral("2"));
        QTest::mouseClick(equals_, Qt::LeftButton);
        // 1 + 2 = 3, with the operator at index 0. Both terms stay in place after the calculation.
        QCOMPARE(Snapshot(), QStringList({"1", kPlus, "0", "2", "3"}));

        // The operator stays chosen: a changed term computes with it again.
        Type(second_, QStringLiteral("5"));
        QTest::mouseClick(equals_, Qt::LeftButton);
        QCOMPARE(Snapshot(), QStringList({"1", kPlus, "0", "5", "6"}));

        QTest::mouseClick(carry_, Qt::LeftButton);
        // The answer 6 becomes the first term, and the operator, the second term and the answer
        // are cleared, ready for a further calculation.
        QCOMPARE(Snapshot(), QStringList({"6", "", "-1", "", ""}));

        // No operator now: "＝" copies the first term.
        QTest::mouseClick(equals_, Qt::LeftButton);
        QCOMPARE(Snapshot(), QStringList({"6", "", "-1", "", "6"}));

        // The carry-over takes whatever the answer holds, a typed text included.
        Type(answer_, QStringLiteral("abc"));
        carry_->click();
        QCOMPARE(Snapshot(), QStringList({"abc", "", "-1", "", ""}));
        // Covers the whole test. The second term was empty when "＝" was pressed without an
        // operator, and that raises no report, whereas with an operator it does, as the next test
        // shows.
        QVERIFY(boxes_.Take().isEmpty());
    }

    void failureIsReportedOnceAndChangesNothing_data()
    {
        QTest::addColumn<QString>("first");
        // Index into the selector's list: 0 adds, 2 multiplies, 3 divides.
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("validSecond");
        QTest::addColumn<QString>("validAnswer");

        // The last two values of each row are a second term that works and its answer: here 1 / 4
        // = 0.25.
        QTest::newRow("1 / 0") << "1" << 3 << "0" << expected::Reported(expected::kZeroDivide)
                               << "4"
                               << "0.25";
        QTest::newRow("empty second term")
            << "1" << 0 << "" << expected::Reported(expected::kConversionFailed) << "2"
            << "3";
        // Zero by zero has a message of its own, different from 1 / 0, so the two cases must be
        // told apart before the division is reported.
        QTest::newRow("0 / 0") << "0" << 3 << "0" << expected::Reported(expected::kInvalidOp) << "5"
                               << "0";
        // The product would be 1E309, above the largest double of about 1.8E308. With 1 as the
        // second term it still fits, and the answer is written as 1E+308.
        QTest::newRow("1E308 x 10")
            << "1E308" << 2 << "10" << expected::Reported(expected::kOverflow) << "1"
            << "1E+308";
    }
    void failureIsReportedOnceAndChangesNothing()
    {
        QFETCH(QString, first);
        QFETCH(int, sign);
        QFETCH(QString, second);
        QFETCH(QString, message);
        QFETCH(QString, validSecond);
        QFETCH(QString, validAnswer);

        Type(first_, first);
        selector_->setCurrentIndex(sign);
        Type(second_, second);
        // A recognisable old answer: if a failure cleared or overwrote the field, the comparison
        // with the snapshot would show it.
        Type(answer_, QStringLiteral("previous"));
        const QStringList before = Snapshot();
        QTest::mouseClick(equals_, Qt::LeftButton);
        const QList<test::SeenBox> boxes = boxes_.Take();
        QCOMPARE(boxes.size(), 1);
        const test::SeenBox &box = boxes.front();
        QCOMPARE(box.title, kTitle);
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
        QVERIFY(box.applicationModal);
        QCOMPARE(Snapshot(), before);

        // Usable again at once, with the same operator.
        Type(second_, validSecond);
        QTest::mouseClick(equals_, Qt::LeftButton);
        // The box of the failure was already handed over by the first Take(), so whatever is found
        // here could only come from this second calculation.
        QVERIFY(boxes_.Take().isEmpty());
        QCOMPARE(answer_->text(), validAnswer);
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("visited");

        // The starting field Edit35 is not the first entry but the last: six presses go once round
        // the six controls and end where they began.
        QTest::newRow("Tab") << false << QStringList{"ComboBox1", "Edit36",   "Button18",
                                                     "Edit37",    "Button19", "Edit35"};
        QTest::newRow("Shift+Tab") << true << QStringList{"Button19", "Edit37",    "Button18",
                                                          "Edit36",   "ComboBox1", "Edit35"};
    }
    void tabOrder()
    {
        QFETCH(bool, backwards);
        QFETCH(QStringList, visited);

        QStringList order;
        for (QWidget *control : calculator_->FocusOrder()) {
            order << control->objectName();
        }
        // FocusOrder() is checked on its own first, always in the forward direction; the key
        // presses below then check that Qt really follows it.
        QCOMPARE(order,
                 QStringList({"Edit35", "ComboBox1", "Edit36", "Button18", "Edit37", "Button19"}));

        first_->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == first_; }));
        QStringList seen;
        for (qsizetype i = 0; i < visited.size(); ++i) {
            // Shift+Tab is sent as Tab with the Shift modifier, which Qt treats as a step
            // backwards. The focus is noted after each press.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, visited);
    }

    void enterPressesOnlyTheFocusedButton()
    {
        Type(first_, QStringLiteral("7"));
        selector_->setCurrentIndex(1);
        Type(second_, QStringLiteral("2"));

        // No default button: Enter in a field computes nothing.
        second_->setFocus();
        // The operator and both terms are filled in, so an Enter that reached the button would
        // leave 5 in the answer instead of nothing.
        QTest::keyClick(second_, Qt::Key_Return);
        QCOMPARE(answer_->text(), QString());

        equals_->setFocus();
        // 7 - 2 = 5. Return is tried here and the keypad's Enter on the carry-over button, as Qt
        // has separate codes for the two keys.
        QTest::keyClick(equals_, Qt::Key_Return);
        QCOMPARE(answer_->text(), QStringLiteral("5"));

        carry_->setFocus();
        QTest::keyClick(carry_, Qt::Key_Enter);
        QCOMPARE(Snapshot(), QStringList({"5", "", "-1", "", ""}));
        QVERIFY(boxes_.Take().isEmpty());
    }

    void longPasteIsKeptWhole()
    {
        // 40000 characters are more than the 32767 a QLineEdit accepts by default, so a forgotten
        // length limit shows up as a shorter text.
        const QString digits(40000, QLatin1Char('7'));
        QApplication::clipboard()->setText(digits);
        first_->setFocus();
        QTest::keySequence(first_, QKeySequence::Paste);
        QCOMPARE(first_->text().size(), digits.size());

        // The carry-over moves it whole as well.
        answer_->setText(first_->text());
        // The digits are put into the answer directly, without a calculation. They must arrive
        // unchanged, so the carry-over has to pass on text and not a number converted and written
        // again.
        carry_->click();
        QCOMPARE(first_->text(), digits);
    }
};

QTEST_MAIN(SimpleCalculatorTest)
#include "simple_calculator_test.moc"
