/*
 * Checks the about page and the constants page, each built directly on a plain parent widget
 * instead of the program's window. Expected texts and positions come from tables, which the data
 * functions turn into one row per widget; the widgets are then found by object name, so a renamed
 * widget fails just as a misplaced one does. Font substitutions are installed once, and each test
 * function or data row then gets a fresh pair of hidden pages. Tests of texts and structure read
 * the widgets directly, while tests of keys and focus first need the page in an active window.
 */
#include "quantaro/version.h"
#include "ui/about_page.h"
#include "ui/constants_page.h"
#include "ui/window_fonts.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace quantaro;

namespace {

QString Text(const char16_t *text)
{
    // No length is passed, so the text is read up to its terminating zero; the tables' string
    // literals all have one.
    return QString::fromUtf16(text);
}

// The constants as they read on screen; non-ASCII look-alikes are written as code points.
struct Constant
{
    const char16_t *name;
    const char16_t *value;
    const char16_t *unit;
};
// The order matters: an entry's index gives the numbers of its three widgets and their row on the
// page. Entry 0 is Label5, Edit38 and Label18; entry 11 is Label16, Edit49 and Label29.
constexpr Constant kConstants[] = {
    {u"光速\uFF08真空中\uFF09", u"2.99792458E+08", u"m/s"},
    {u"透磁率\uFF08真空中\uFF09", u"4\u03C0 E-07", u"H/m"},
    {u"誘電率\uFF08真空中\uFF09", u"8.8541878E-12", u"F/m"},
    {u"電荷\uFF08電子\uFF09", u"1.6021773E-19", u"C"},
    {u"プランク定数", u"6.626075E-34", u"J\uFF65s"},
    {u"アボガドロ数", u"6.022137E+23", u"mol"},
    {u"ファラデー定数", u"9.648531E+04", u"C/mol"},
    {u"ボーア磁子", u"9.274015E-24", u"J/T"},
    {u"気体定数", u"8.31451", u"J/(mol\uFF65K)"},
    {u"モル体積\uFF08理想気体\uFF09", u"0.0224141", u"m^3/mol"},
    {u"ボルツマン定数", u"1.38066E-23", u"J/K"},
    {u"重力加速度", u"9.80665", u"m/s^2"},
};

// Symbol, exponent, symbol, exponent: one line of the prefix table, Label79 + line onwards.
constexpr const char16_t *kPrefixes[8][4] = {
    {u"a", u"-18", u"da", u" +1"}, {u"f", u"-15", u"h", u" +2"},      {u"p", u"-12", u"k", u" +3"},
    {u"n", u" -9", u"M", u" +6"},  {u"\u03BC", u" -6", u"G", u" +9"}, {u"m", u" -3", u"T", u"+12"},
    {u"c", u" -2", u"P", u"+15"},  {u"d", u" -1", u"E", u"+18"},
};

// The value fields in Tab order, which is also the order of kConstants, with the field for π last.
// There is no Edit50 in the sequence. The naming and Tab tests compare whole lists against this
// order, so a new constant needs its entry at the same index here.
const QStringList kValueFields = {"Edit38", "Edit39", "Edit40", "Edit41", "Edit42",
                                  "Edit43", "Edit44", "Edit45", "Edit46", "Edit47",
                                  "Edit48", "Edit49", "Edit51"};

// Joins the names into one string, so that a failed comparison prints both orders in full. A null
// pointer becomes "(none)" and is not dereferenced.
QString ObjectNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *widget : widgets) {
        names << (widget ? widget->objectName() : QStringLiteral("(none)"));
    }
    return names.join(QLatin1Char(' '));
}

} // namespace

class InformationPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // Both pages are children of window_, which deletes them; these pointers are valid only
    // between init() and cleanup().
    AboutPage *about_ = nullptr;
    ConstantsPage *constants_ = nullptr;

    // Shows one page at the window's full size and waits until the window is active. The wait
    // matters because QApplication::focusWidget() reports a widget only while a window of the
    // program has the keyboard focus.
    void Show(QWidget *page)
    {
        page->setGeometry(0, 0, 425, 230);
        page->show();
        window_->resize(425, 230);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    QLineEdit *Field(const QString &name)
    {
        // Direct children only, so a field nested in a group box would not be found.
        return constants_->findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly);
    }

private slots:
    // Runs before the first init(), so the substitutions are in place when any page is built.
    void initTestCase() { InstallFontSubstitutions(); }

    // Qt Test calls this before every data row too, so no row sees focus, selection or text left
    // by another. Both pages are hidden explicitly, because a child that is not would appear
    // together with window_.
    void init()
    {
        window_ = std::make_unique<QWidget>();
        about_ = new AboutPage(window_.get());
        constants_ = new ConstantsPage(window_.get());
        about_->hide();
        constants_->hide();
    }

    void cleanup() { window_.reset(); }

    void aboutLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");

        QTest::newRow("kind") << "Label1" << QPoint(24, 32)
                              << QStringLiteral("物理量単位換算ソフト") << kWindowFontFamily << 19;
        QTest::newRow("name") << "Label2" << QPoint(48, 64) << "Quantaro" << kLatinFontFamily << 48;
        // The version is joined to "Ver." as adjacent literals, so QUANTARO_VERSION has to be a
        // string literal.
        QTest::newRow("version") << "Label3" << QPoint(104, 128) << "Ver." QUANTARO_VERSION
                                 << kLatinFontFamily << 19;
        QTest::newRow("date, two spaces before Update")
            << "Label31" << QPoint(192, 136) << "(2002 / 3 / 20  Update)" << kLatinFontFamily << 12;
        // The null text marks the row whose wording is checked by its form instead of compared.
        QTest::newRow("credit") << "Label4" << QPoint(176, 200) << QString() << kLatinFontFamily
                                << 12;
    }
    void aboutLabels()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);

        QCOMPARE(about_->objectName(), QStringLiteral("TabSheet1"));
        auto *label = about_->findChild<QLabel *>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(label);
        QCOMPARE(label->pos(), position);
        // Null, not merely empty: an expected text of "" would still be compared exactly.
        if (text.isNull()) {
            // The credit line: who made it, and a contact address in parentheses.
            const QString credit = label->text();
            QVERIFY2(credit.indexOf(QLatin1String(" (")) > 0 && credit.endsWith(QLatin1Char(')')),
                     qPrintable(credit));
        } else {
            QCOMPARE(label->text(), text);
        }
        QCOMPARE(label->font().family(), InstalledFamily(family));
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        // The label is neither clipped nor padded. The page has not been shown here, so this must
        // hold from construction on.
        QCOMPARE(label->size(), label->sizeHint());
    }

    void aboutPageHoldsFiveLabelsAndTakesNoFocus()
    {
        // The search is recursive, so the count also rules out widgets nested inside a label.
        const QList<QWidget *> children = about_->findChildren<QWidget *>();
        QCOMPARE(children.size(), 5);
        QCOMPARE(about_->focusPolicy(), Qt::NoFocus);
        for (const QWidget *child : children) {
            QVERIFY(child->inherits("QLabel"));
            QCOMPARE(child->focusPolicy(), Qt::NoFocus);
        }
    }

    void constantsPageTexts_data()
    {
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");

        int row = 0;
        for (const Constant &constant : kConstants) {
            // Rows are 18 pixels apart, and a field sits 3 pixels above its labels. For row 11 the
            // labels are at 9 + 198 = 207 and the field at 204.
            const int labelTop = 9 + 18 * row;
            const QString page = QStringLiteral("TabSheet2");
            const QString nameLabel = QStringLiteral("Label%1").arg(5 + row);
            const QString field = QStringLiteral("Edit%1").arg(38 + row);
            const QString unitLabel = QStringLiteral("Label%1").arg(18 + row);
            QTest::newRow(qPrintable(nameLabel))
                << page << nameLabel << QPoint(16, labelTop) << Text(constant.name);
            QTest::newRow(qPrintable(field))
                << page << field << QPoint(128, 6 + 18 * row) << Text(constant.value);
            QTest::newRow(qPrintable(unitLabel))
                << page << unitLabel << QPoint(224, labelTop) << Text(constant.unit);
            ++row;
        }
        // The label and field for π stand outside the numbering above, to the right of the first
        // row and at its heights, 9 and 6.
        QTest::newRow("Label117") << "TabSheet2"
                                  << "Label117" << QPoint(264, 9) << Text(u"\u03C0\uFF1D");
        QTest::newRow("Edit51") << "TabSheet2"
                                << "Edit51" << QPoint(296, 6) << "3.14159265359";

        const int lefts[] = {16, 32, 64, 80};
        const int firstLabels[] = {79, 87, 95, 103};
        for (int line = 0; line < 8; ++line) {
            for (int column = 0; column < 4; ++column) {
                const QString name = QStringLiteral("Label%1").arg(firstLabels[column] + line);
                QTest::newRow(qPrintable(name))
                    << "GroupBox31" << name << QPoint(lefts[column], 16 + 16 * line)
                    << Text(kPrefixes[line][column]);
            }
        }
    }
    void constantsPageTexts()
    {
        QFETCH(QString, parentName);
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(QString, text);

        QCOMPARE(constants_->objectName(), QStringLiteral("TabSheet2"));
        // The labels take the size of their texts when the page is first shown.
        window_->show();
        // With the window already visible, this call delivers the page's show event before it
        // returns, so no wait is needed before sizes are checked.
        constants_->show();
        // Searches all levels, since the prefix labels lie inside GroupBox31; the parent's name is
        // checked separately.
        auto *widget = constants_->findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
        QCOMPARE(widget->pos(), position);
        // The constants' names are set proportionally, so that the longest one stays clear of
        // its value field.
        const bool constantName = widget->pos().x() == 16 && parentName == "TabSheet2";
        // The left edge alone would not single out the constants' names: the first prefix column
        // is also at 16, measured within its group box.
        QCOMPARE(widget->font().family(), constantName ? ProportionalWindowFont().family()
                                                       : InstalledFamily(kWindowFontFamily));
        QCOMPARE(widget->font().pixelSize(), 12);
        QVERIFY(!widget->font().bold());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->size(), label->sizeHint());
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        } else {
            auto *field = qobject_cast<QLineEdit *>(widget);
            QVERIFY(field);
            QCOMPARE(field->text(), text);
            // 90 x 20, wider only where the stand-in font needs it to show the whole value.
            QCOMPARE(field->height(), 20);
            QVERIFY(field->width() >= 90);
            QVERIFY(field->isReadOnly());
            QVERIFY(field->hasFrame());
            QCOMPARE(field->palette().color(QPalette::Base),
                     field->palette().color(QPalette::Button));
        }
    }

    void constantsPageHoldsNothingElse()
    {
        // 12 names, 12 units and the label for π; below, 12 values and the field for π.
        QCOMPARE(constants_->findChildren<QLabel *>(Qt::FindDirectChildrenOnly).size(), 25);
        QCOMPARE(constants_->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly).size(), 13);
        const QList<QGroupBox *> groups = constants_->findChildren<QGroupBox *>();
        QCOMPARE(groups.size(), 1);
        QGroupBox *prefixes = groups.front();
        QCOMPARE(prefixes->objectName(), QStringLiteral("GroupBox31"));
        QCOMPARE(prefixes->title(), QStringLiteral("接頭語 (10^x)"));
        QCOMPARE(prefixes->geometry(), QRect(288, 48, 113, 153));
        QCOMPARE(prefixes->focusPolicy(), Qt::NoFocus);
        // 8 lines of 4 labels, with no other widget in the box at any depth.
        QCOMPARE(prefixes->findChildren<QWidget *>().size(), 32);
    }

    void valueFieldsAreNamedByTheirLabels()
    {
        QStringList expected;
        for (const Constant &constant : kConstants) {
            expected << Text(constant.name);
        }
        expected << Text(u"\u03C0\uFF1D");
        QStringList spoken;
        for (const QString &name : kValueFields) {
            QLineEdit *field = Field(name);
            QVERIFY(field);
            // The accessible name is what a screen reader announces for the field. It must equal
            // the text of the label on its left, so the π field is expected to be called "π＝".
            spoken << QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
        }
        QCOMPARE(spoken, expected);
    }

    void valueFieldsCannotBeChanged_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : kValueFields) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void valueFieldsCannotBeChanged()
    {
        QFETCH(QString, name);
        Show(constants_);
        QLineEdit *field = Field(name);
        QVERIFY(field);
        const QString text = field->text();
        field->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));

        // A text that no field holds, so a paste that got through would show.
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        QTest::keyClicks(field, QStringLiteral("12x"));
        // In the middle of the text both Backspace and Delete have a character to remove: in
        // "9.80665" these are the "8" before the cursor and the "0" after it.
        field->setCursorPosition(3);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keySequence(field, QKeySequence::Paste);
        // With everything selected, a cut, deletion or paste that took effect would empty or
        // replace the whole value.
        QTest::keySequence(field, QKeySequence::SelectAll);
        QTest::keySequence(field, QKeySequence::Cut);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text(), text);

        // Selecting and copying gives the text exactly.
        QTest::keySequence(field, QKeySequence::SelectAll);
        // The clipboard still holds "pasted" unless the copy, or the cut before it, has replaced
        // it, so the comparison below fails if nothing was copied.
        QTest::keySequence(field, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

    void tabVisitsTheValueFieldsWithTheirTextSelected()
    {
        // First the order the page itself reports, then the order real Tab presses give.
        QCOMPARE(ObjectNames(constants_->FocusOrder()), kValueFields.join(QLatin1Char(' ')));

        Show(constants_);
        QLineEdit *last = Field(QStringLiteral("Edit51"));
        QVERIFY(last);
        // Starting on the last field makes the first Tab land on Edit38 and the thirteenth return
        // to Edit51, so the visited list lines up with kValueFields.
        last->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == last; }));

        // From the last field Tab comes round to the first: nothing else on the page takes focus.
        QList<QWidget *> visited;
        for (qsizetype i = 0; i < kValueFields.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The cast gives null if focus went to something other than a line edit or was lost,
            // and the check below then ends the test.
            auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            visited << field;
            QVERIFY(field);
            // Waits instead of checking at once, so a selection made by an event after the focus
            // change still counts.
            QVERIFY(QTest::qWaitFor([&] { return field->selectedText() == field->text(); }));
        }
        QCOMPARE(ObjectNames(visited), kValueFields.join(QLatin1Char(' ')));
    }
};

// Supplies main() with a QApplication. The test class is declared in a source file, so its
// generated meta-object code is included after it.
QTEST_MAIN(InformationPagesTest)
#include "information_pages_test.moc"
