// Hostile texts typed or pasted into the real widgets: one conversion page (length, inch to meter
// and meter to meter) and the calculator. For every text the outcome is either a result or one
// conversion-error box, the output keeps its text on failure, and the input field and the user's
// choices are never changed by the action.

#include "support/expected_messages.h"
#include "support/modal_box_watcher.h"
#include "support/named.h"
#include "ui/conversion_page.h"
#include "ui/main_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace quantaro;
using quantaro::test::Named;

namespace {

const QString kConversionBox = test::expected::Reported(test::expected::kConversionFailed);
const QString kBefore = QStringLiteral("before");

constexpr int kMeter = 0;
constexpr int kInch = 1;

QLocale LocaleNamed(const QString &name)
{
    return name == QLatin1String("de") ? QLocale(QLocale::German, QLocale::Germany)
                                       : QLocale(QLocale::English, QLocale::UnitedStates);
}

// The hostile texts. "reads" tells whether the locale reads the text as a number; then
// inchToMeter is the length page's output for it and plusOne the calculator's answer to it ＋ 1.
void HostileTable()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("inchToMeter");
    QTest::addColumn<QString>("plusOne");

    const auto fails = [](const char *name, const QString &input, const char *locale = "en") {
        QTest::newRow(name) << input << QString::fromLatin1(locale) << false << QString()
                            << QString();
    };
    const auto reads = [](const char *name, const QString &input, const char *inchToMeter,
                          const char *plusOne, const char *locale = "en") {
        QTest::newRow(name) << input << QString::fromLatin1(locale) << true
                            << QString::fromUtf8(inchToMeter) << QString::fromUtf8(plusOne);
    };
    constexpr qsizetype kMegabyte = 1 << 20;

    // A megabyte of text: a number with a megabyte of leading zeros, and a megabyte of junk.
    reads("1 MB number", QString(kMegabyte - 1, QLatin1Char('0')) + QLatin1Char('1'), "0.0254",
          "2");
    fails("1 MB junk", QString(kMegabyte, QLatin1Char('a')));
    fails("1 MB digits, beyond range", QString(kMegabyte, QLatin1Char('9')));
    // NUL and control characters.
    fails("NUL after digit", QStringLiteral("1") + QChar(u'\0'));
    fails("NUL before digit", QChar(u'\0') + QStringLiteral("1"));
    fails("NUL only", QString(1, QChar(u'\0')));
    fails("bell in number", QStringLiteral("1\a2"));
    fails("escape", QStringLiteral("\x1b[2J5"));
    fails("DEL", QStringLiteral("5\x7f"));
    // Lone UTF-16 surrogates.
    fails("lone high surrogate", QStringLiteral("1") + QChar(char16_t(0xD800)));
    fails("lone low surrogate", QChar(char16_t(0xDC00)) + QStringLiteral("1"));
    fails("reversed pair", QString(QChar(char16_t(0xDC00))) + QChar(char16_t(0xD800)));
    // Marks, emoji and combining characters.
    fails("right-to-left mark", QStringLiteral("\u200F12.5"));
    fails("left-to-right mark after", QStringLiteral("12.5\u200E"));
    fails("RTL override", QStringLiteral("\u202E5.21"));
    fails("emoji", QStringLiteral("1\U0001F600"));
    fails("emoji only", QStringLiteral("\U0001F4A9"));
    fails("combining acute", QStringLiteral("1\u0301"));
    fails("zero-width space", QStringLiteral("1\u200B2"));
    fails("superscript two", QStringLiteral("1²"));
    // Signs, points and exponents on their own or misplaced.
    fails("minus", QStringLiteral("-"));
    fails("plus", QStringLiteral("+"));
    fails("point", QStringLiteral("."));
    fails("exponent only", QStringLiteral("e5"));
    fails("exponent without digits", QStringLiteral("1e"));
    fails("double minus", QStringLiteral("--5"));
    fails("hexadecimal", QStringLiteral("0x10"));
    // Out of range: Qt refuses both an overflow and an underflow to zero (ok == false), so
    // "1e-99999" is the conversion error like "1e99999"; a subnormal value still reads.
    fails("underflow", QStringLiteral("1e-99999"));
    fails("underflow just below the subnormals", QStringLiteral("1e-400"));
    fails("overflow", QStringLiteral("1e99999"));
    reads("subnormal", QStringLiteral("1e-320"), "2.51973479379036E-322", "1");
    fails("infinity", QStringLiteral("inf"));
    fails("negative infinity", QStringLiteral("-inf"));
    fails("not a number", QStringLiteral("nan"));
    fails("full-width infinity", QStringLiteral("ｉｎｆ"));
    // Mixed decimal and group separators, in a point and a comma locale.
    reads("grouped, point locale", QStringLiteral("1,000.5"), "25.4127", "1001.5");
    fails("comma grouped, point locale", QStringLiteral("1.000,5"));
    reads("comma grouped, comma locale", QStringLiteral("1.000,5"), "25,4127", "1001,5", "de");
    fails("grouped, comma locale", QStringLiteral("1,000.5"), "de");
    fails("two points", QStringLiteral("1.2.3"));
    // Full-width forms of a Japanese input method.
    reads("full-width", QStringLiteral("１２．５"), "0.3175", "13.5");
    reads("full-width minus", QStringLiteral("－３"), "-0.0762", "-2");
    reads("full-width blanks", QStringLiteral("　１　"), "0.0254", "2");
    // Blanks only and nothing.
    fails("blanks only", QStringLiteral("   "));
    fails("ideographic blank only", QStringLiteral("　"));
    fails("empty", QString());
}

} // namespace

class HostileInputTest : public QObject
{
    Q_OBJECT

private:
    TForm1 *window_ = nullptr;
    test::ModalBoxWatcher boxes_;

    struct Length
    {
        QList<QRadioButton *> from;
        QList<QRadioButton *> to;
        QLineEdit *input;
        QLineEdit *output;
        QPushButton *button;
    };

    Length LengthPage() const
    {
        QWidget *page = window_->Page(Quantity::Length);
        return {Named<QGroupBox>(page, "GroupBox32")->findChildren<QRadioButton *>(),
                Named<QGroupBox>(page, "GroupBox33")->findChildren<QRadioButton *>(),
                Named<QLineEdit>(page, "Edit31"), Named<QLineEdit>(page, "Edit32"),
                Named<QPushButton>(page, "Button16")};
    }

    struct Click
    {
        QList<test::SeenBox> boxes;
        bool unitsKept = true; // the radio choices are as they were before the click
    };

    // One click of the convert button with the given units, the output preset to kBefore.
    Click Convert(const Length &c, int from, int to, const QString &input)
    {
        c.from[from]->click();
        c.to[to]->click();
        c.input->setText(input);
        c.output->setText(kBefore);
        QTest::mouseClick(c.button, Qt::LeftButton);
        Click click{boxes_.Take()};
        for (int i = 0; i < c.from.size(); ++i) {
            click.unitsKept = click.unitsKept && c.from[i]->isChecked() == (i == from) &&
                              c.to[i]->isChecked() == (i == to);
        }
        return click;
    }

private slots:
    void initTestCase()
    {
        window_ = new TForm1;
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        window_->PageControl()->setCurrentWidget(window_->Page(Quantity::Length));
        QCOMPARE(window_->PageControl()->currentWidget()->objectName(),
                 QStringLiteral("TabSheet18"));
        QCOMPARE(LengthPage().from.size(), 5);
    }
    void init() { boxes_.Start(); }
    void cleanup() { boxes_.Finish(); }
    void cleanupTestCase()
    {
        delete window_;
        window_ = nullptr;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The field keeps what is put into it, so every check below is about the action.
    void fieldsKeepHostileText_data() { HostileTable(); }
    void fieldsKeepHostileText()
    {
        QFETCH(QString, input);
        QLineEdit *field = LengthPage().input;
        field->setText(input);
        QCOMPARE(field->text().size(), input.size());
        QVERIFY(field->text() == input);
    }

    void inchToMeter_data() { HostileTable(); }
    void inchToMeter()
    {
        QFETCH(QString, input);
        QFETCH(QString, locale);
        QFETCH(bool, reads);
        QFETCH(QString, inchToMeter);
        QLocale::setDefault(LocaleNamed(locale));
        const Length c = LengthPage();
        const Click click = Convert(c, kInch, kMeter, input);
        const QList<test::SeenBox> &boxes = click.boxes;
        QVERIFY(click.unitsKept);
        QVERIFY(c.input->text() == input);
        if (reads) {
            QCOMPARE(boxes.size(), 0);
            QCOMPARE(c.output->text(), inchToMeter);
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.front().text, kConversionBox);
            QCOMPARE(c.output->text(), kBefore);
        }
    }

    // With the base unit on both sides no step runs: whatever was typed comes back verbatim.
    void meterToMeterPassesThrough_data() { HostileTable(); }
    void meterToMeterPassesThrough()
    {
        QFETCH(QString, input);
        QFETCH(QString, locale);
        QLocale::setDefault(LocaleNamed(locale));
        const Length c = LengthPage();
        const Click click = Convert(c, kMeter, kMeter, input);
        QVERIFY(click.unitsKept);
        QCOMPARE(click.boxes.size(), 0);
        QVERIFY(c.input->text() == input);
        QCOMPARE(c.output->text().size(), input.size());
        QVERIFY(c.output->text() == input);
    }

    // The hostile text as the first term of "＋ 1", then as the second term of "1 ＋".
    void calculatorPlusOne_data() { HostileTable(); }
    void calculatorPlusOne()
    {
        QFETCH(QString, input);
        QFETCH(QString, locale);
        QFETCH(bool, reads);
        QFETCH(QString, plusOne);
        QLocale::setDefault(LocaleNamed(locale));
        auto *first = Named<QLineEdit>(window_, "Edit35");
        auto *selector = Named<QComboBox>(window_, "ComboBox1");
        auto *second = Named<QLineEdit>(window_, "Edit36");
        auto *equals = Named<QPushButton>(window_, "Button18");
        auto *answer = Named<QLineEdit>(window_, "Edit37");
        const int plus = selector->findText(QStringLiteral("＋"));
        QVERIFY(plus >= 0);
        selector->setCurrentIndex(plus);

        for (const bool hostileFirst : {true, false}) {
            first->setText(hostileFirst ? input : QStringLiteral("1"));
            second->setText(hostileFirst ? QStringLiteral("1") : input);
            answer->setText(kBefore);
            QTest::mouseClick(equals, Qt::LeftButton);
            const QList<test::SeenBox> boxes = boxes_.Take();
            QVERIFY(first->text() == (hostileFirst ? input : QStringLiteral("1")));
            QVERIFY(second->text() == (hostileFirst ? QStringLiteral("1") : input));
            QCOMPARE(selector->currentIndex(), plus);
            if (reads) {
                QCOMPARE(boxes.size(), 0);
                QCOMPARE(answer->text(), plusOne);
            } else {
                QCOMPARE(boxes.size(), 1);
                QCOMPARE(boxes.front().text, kConversionBox);
                QCOMPARE(answer->text(), kBefore);
            }
        }
    }

    // With no operator chosen "＝" copies the first term verbatim, whatever it holds.
    void calculatorWithoutOperatorCopies_data() { HostileTable(); }
    void calculatorWithoutOperatorCopies()
    {
        QFETCH(QString, input);
        auto *first = Named<QLineEdit>(window_, "Edit35");
        auto *selector = Named<QComboBox>(window_, "ComboBox1");
        auto *answer = Named<QLineEdit>(window_, "Edit37");
        selector->setCurrentIndex(-1);
        first->setText(input);
        Named<QLineEdit>(window_, "Edit36")->setText(QStringLiteral("junk"));
        answer->setText(kBefore);
        QTest::mouseClick(Named<QPushButton>(window_, "Button18"), Qt::LeftButton);
        QCOMPARE(boxes_.Take().size(), 0);
        QVERIFY(first->text() == input);
        QCOMPARE(selector->currentIndex(), -1);
        QCOMPARE(answer->text().size(), input.size());
        QVERIFY(answer->text() == input);
    }
};

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
