/*
 * Checks the four-sign calculator through its text interface: CalculateAnswer takes two terms and
 * a sign as text and either returns the answer as text or throws, and CarryOver turns one set of
 * fields into the next. The answers and errors tests are table driven: Qt Test runs the matching
 * _data slot first, then the test once per row, with init and cleanup around each row. The default
 * locale is shared state, reset there because the tables write their numbers with a decimal point.
 */
#include "calculator/simple_calculation.h"
#include "core/errors.h"
#include "support/expected_messages.h"

#include <QLocale>
#include <QTest>

using namespace quantaro;

namespace {
// The plus and minus are the full-width characters, not the ASCII ones on a keyboard; the code
// points are pinned in signsAreTheExactCodePoints.
const QString kPlus = QStringLiteral("＋");
const QString kMinus = QStringLiteral("－");
const QString kTimes = QStringLiteral("×");
const QString kDivide = QStringLiteral("÷");
} // namespace

class SimpleCalculationTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts and ends in the point locale, so a failed one cannot leak another.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void signsAreTheExactCodePoints()
    {
        const QStringList &signs = CalculatorSigns();
        // A failed QCOMPARE leaves the function, so a shorter list is reported here before
        // signs[3] is indexed.
        QCOMPARE(signs.size(), 4);
        QCOMPARE(signs[0].front().unicode(), char16_t(0xFF0B));
        QCOMPARE(signs[1].front().unicode(), char16_t(0xFF0D));
        QCOMPARE(signs[2].front().unicode(), char16_t(0x00D7));
        QCOMPARE(signs[3].front().unicode(), char16_t(0x00F7));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("answer");

        QTest::newRow("7 - 2") << "7" << kMinus << "2"
                               << "5";
        // Swapped terms would give 5, which the sign of the expected answer rules out.
        QTest::newRow("2 - 7: first term on the left") << "2" << kMinus << "7"
                                                       << "-5";
        QTest::newRow("8 / 2") << "8" << kDivide << "2"
                               << "4";
        QTest::newRow("2 / 8: first term on the left") << "2" << kDivide << "8"
                                                       << "0.25";
        // The terms are texts, so a plus that concatenated them would give 12.
        QTest::newRow("1 + 2 adds, never joins") << "1" << kPlus << "2"
                                                 << "3";
        QTest::newRow("2 x 3") << "2" << kTimes << "3"
                               << "6";
        // 0.30000000000000004 is shown to 15 significant digits.
        QTest::newRow("0.1 + 0.2") << "0.1" << kPlus << "0.2"
                                   << "0.3";
        // Read one ulp high (912.1940340563156), the term would show as 912.194034056316.
        QTest::newRow("a term of 16 digits above 2^53") << "912.1940340563155" << kPlus << "0"
                                                        << "912.194034056315";
        // The product, 1E-400, lies below the smallest positive double (about 4.9E-324) and rounds
        // to 0; unlike overflow, that raises no error.
        QTest::newRow("1E-200 x 1E-200 underflows to 0") << "1E-200" << kTimes << "1E-200"
                                                         << "0";
        // A computed answer would drop the trailing zero and read 1.5. The second term plays no
        // part without a sign.
        QTest::newRow("no sign copies 1.50 verbatim") << "1.50"
                                                      << ""
                                                      << "9"
                                                      << "1.50";
        // Without a sign neither term is read as a number, so text that fails in errors_data
        // passes here.
        QTest::newRow("no sign copies junk") << "abc"
                                             << ""
                                             << "xyz"
                                             << "abc";
        QTest::newRow("no sign copies the empty text") << ""
                                                       << ""
                                                       << "1"
                                                       << "";
        // An ASCII plus takes the same path as an empty sign: the first term comes back, not 3 and
        // not an error.
        QTest::newRow("half-width plus is no sign") << "1"
                                                    << "+"
                                                    << "2"
                                                    << "1";
    }
    void answers()
    {
        QFETCH(QString, first);
        QFETCH(QString, sign);
        QFETCH(QString, second);
        QFETCH(QString, answer);
        QCOMPARE(CalculateAnswer(first, sign, second), answer);
    }

    void exactSumOfPointOneAndPointTwo()
    {
        // The answer text has 15 digits; the double behind it is checked through the text of a
        // second step: (0.1 + 0.2) - 0.3 is 5.55e-17, not 0.
        const QString sum = CalculateAnswer(QStringLiteral("0.1"), kPlus, QStringLiteral("0.2"));
        QCOMPARE(sum, QStringLiteral("0.3"));
        // The first term is typed with 17 digits because the 15-digit sum, 0.3, would read back as
        // a different double and leave a difference of 0.
        QCOMPARE(
            CalculateAnswer(QStringLiteral("0.30000000000000004"), kMinus, QStringLiteral("0.3")),
            QStringLiteral("5.55111512312578E-17"));
    }

    void errors_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");

        const QString conversion = test::expected::kConversionFailed;
        // A zero divisor has two outcomes: a nonzero dividend reports division by zero, while 0 /
        // 0 reports an invalid operation.
        QTest::newRow("1 / 0") << "1" << kDivide << "0" << test::expected::kZeroDivide;
        QTest::newRow("0 / 0") << "0" << kDivide << "0" << test::expected::kInvalidOp;
        // 1E309 is beyond the largest double, about 1.8E308.
        QTest::newRow("1E308 x 10") << "1E308" << kTimes << "10" << test::expected::kOverflow;
        QTest::newRow("1e200 x 1e200") << "1e200" << kTimes << "1e200" << test::expected::kOverflow;
        // An empty term is an error once a sign is given; it does not count as 0.
        QTest::newRow("empty second term") << "1" << kPlus << "" << conversion;
        QTest::newRow("non-numeric first term") << "abc" << kPlus << "1" << conversion;
        // The first term is read first: with 0 as divisor, a bad first term still wins.
        QTest::newRow("bad first term wins over a zero divisor")
            << "abc" << kDivide << "0" << conversion;
        QTest::newRow("two texts are never joined") << "a" << kPlus << "b" << conversion;
    }
    void errors()
    {
        QFETCH(QString, first);
        QFETCH(QString, sign);
        QFETCH(QString, second);
        QFETCH(QString, message);
        try {
            CalculateAnswer(first, sign, second);
            // Reached only when nothing was thrown; without it a calculation that wrongly succeeds
            // would pass the row.
            QFAIL("the calculation did not fail");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
    }

    // The table in errors_data compares messages through the base class Exception; here the thrown
    // type itself is checked, which callers can catch separately.
    void errorClasses()
    {
        QVERIFY_THROWS_EXCEPTION(EZeroDivide, CalculateAnswer("1", kDivide, "0"));
        QVERIFY_THROWS_EXCEPTION(EInvalidOp, CalculateAnswer("0", kDivide, "0"));
        QVERIFY_THROWS_EXCEPTION(EOverflow, CalculateAnswer("1E308", kTimes, "10"));
        QVERIFY_THROWS_EXCEPTION(EVariantError, CalculateAnswer("1", kMinus, "x"));
    }

    void carryOverMovesTheAnswerAndClearsTheRest()
    {
        // The last value is the selected sign. It is optional, so 0 is a real selection and the
        // cleared state is no value at all.
        const CalculatorFields after = CarryOver({"1", "2", "3", 0});
        QCOMPARE(after.firstTerm, QStringLiteral("3"));
        QVERIFY(after.secondTerm.isEmpty());
        QVERIFY(after.answer.isEmpty());
        QVERIFY(!after.selectedSign.has_value());
        // Whatever the answer holds, typed text or nothing, goes over unchanged.
        QCOMPARE(CarryOver({"1", "2", "typed", 3}).firstTerm, QStringLiteral("typed"));
        // QString() is null and the carried text may be merely empty; QString compares the two as
        // equal.
        QCOMPARE(CarryOver({"1", "2", "", 3}).firstTerm, QString());
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(SimpleCalculationTest)
#include "simple_calculation_test.moc"
