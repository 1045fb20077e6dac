/*
 * Exercises QuantityValue, which holds nothing, a text or a real number and changes in place when
 * an operation is applied to it. Table rows describe operands as plain Operand records; Make turns
 * them into values, the test applies the operation, and Raised converts a thrown error into a kind
 * and message that can be compared. Results are checked for kind and exact content, failures for
 * error class and message. Texts are read and written with the process-wide default locale, so
 * init and cleanup reset it around each run.
 */
#include "core/errors.h"
#include "core/quantity_value.h"
#include "support/bit_compare.h"
#include "support/expected_messages.h"

#include <QLocale>
#include <QTest>
#include <cfenv>
#include <functional>
#include <limits>
#include <optional>

using namespace quantaro;

namespace {

// A value described in a table row: kind plus content.
struct Operand
{
    // The kind decides which of the next two fields counts; the helper functions below fill the
    // other with a neutral value.
    ValueKind kind;
    QString text;
    double real;
};

// An Empty operand leaves the switch and gets the default-constructed value. There is no default
// label, so a compiler can warn when a new ValueKind is not handled here.
QuantityValue Make(const Operand &operand)
{
    switch (operand.kind) {
    case ValueKind::Text:
        return QuantityValue::FromText(operand.text);
    case ValueKind::Real:
        return QuantityValue::FromReal(operand.real);
    case ValueKind::Empty:
        break;
    }
    return QuantityValue();
}

Operand Txt(const QString &text)
{
    return {ValueKind::Text, text, 0.0};
}
Operand Num(double real)
{
    return {ValueKind::Real, QString(), real};
}
Operand Nothing()
{
    return {ValueKind::Empty, QString(), 0.0};
}

// The class of the error an action raised, none when it raised nothing. Anything other than
// the typed errors fails the test.
std::optional<ErrorKind> Raised(const std::function<void()> &action, QString *message)
{
    // Catching the base class by reference covers the errors derived from it, and Kind tells them
    // apart. The message is written just in that branch, so it keeps the caller's text when
    // nothing is thrown.
    try {
        action();
    } catch (const Exception &e) {
        *message = e.Message();
        return e.Kind();
    } catch (...) {
        // qFail records the failure but does not leave the function, so a value still has to be
        // returned afterwards.
        QTest::qFail("an error outside the typed errors was raised", __FILE__, __LINE__);
        return ErrorKind::Exception;
    }
    return std::nullopt;
}

// One of the value type's named operations: Add, Subtract, Multiply or Divide.
using NamedOperation = void (QuantityValue::*)(const QuantityValue &);

const QString &kConversionFailed = test::expected::kConversionFailed;
const QString &kInvalidVariantOp = test::expected::kInvalidVariantOperation;

} // namespace

// The declarations let these types travel through addColumn and QFETCH. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Operand)
Q_DECLARE_METATYPE(ArithmeticOp)
Q_DECLARE_METATYPE(ErrorKind)
Q_DECLARE_METATYPE(NamedOperation)

class QuantityValueTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts and ends in the point locale, so a failed one cannot leak another.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test calls this after each run, once per data row and also after a failure, which is why
    // tests below may change the default locale without restoring it.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void textIsKeptVerbatimUntilAnOperationNeedsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty text is Text, not Empty") << QString();
        QTest::newRow("blanks around a number") << QStringLiteral(" 12.5 ");
        QTest::newRow("trailing zero") << QStringLiteral("1.50");
        QTest::newRow("not a number") << QStringLiteral("abc");
        QTest::newRow("full-width digits") << QStringLiteral("１２．５");
    }
    // ToText has to return the stored characters and not a number written anew: "1.50" keeps its
    // zero, the blanks stay and full-width digits are not folded. The copy must keep them as well.
    void textIsKeptVerbatimUntilAnOperationNeedsIt()
    {
        QFETCH(QString, text);
        const QuantityValue value = QuantityValue::FromText(text);
        QCOMPARE(value.Kind(), ValueKind::Text);
        QCOMPARE(value.ToText(), text);
        const QuantityValue copy = value;
        QCOMPARE(copy.ToText(), text);
    }

    void defaultValueIsEmpty()
    {
        const QuantityValue value;
        QCOMPARE(value.Kind(), ValueKind::Empty);
    }

    // Divide turns the original from the text "6" into a real number in place. The copy taken
    // before must not follow, so the two may not share changeable content.
    void copiesAreIndependent()
    {
        QuantityValue original = QuantityValue::FromText(QStringLiteral("6"));
        const QuantityValue copy = original;
        original.Divide(QuantityValue::FromReal(3));
        QCOMPARE(copy.Kind(), ValueKind::Text);
        QCOMPARE(copy.ToText(), QStringLiteral("6"));
        QCOMPARE(original.Kind(), ValueKind::Real);
    }

    // Successful operations: the kind and the exact double (or text) of the result.
    void operationResults_data()
    {
        QTest::addColumn<Operand>("left");
        QTest::addColumn<ArithmeticOp>("op");
        QTest::addColumn<Operand>("right");
        QTest::addColumn<ValueKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("real");

        // Adding two texts joins them; every other operation computes.
        QTest::newRow("text + text joins") << Txt("2") << ArithmeticOp::Add << Txt("3")
                                           << ValueKind::Text << QStringLiteral("23") << 0.0;
        // Just Add treats two texts as texts. Here both are converted first, so "6" / "3" is the
        // real number 2.
        QTest::newRow("text / text divides")
            << Txt("6") << ArithmeticOp::Divide << Txt("3") << ValueKind::Real << QString() << 2.0;
        QTest::newRow("text - text subtracts") << Txt("6") << ArithmeticOp::Subtract << Txt("3")
                                               << ValueKind::Real << QString() << 3.0;
        // One real operand is enough to make Add numeric: "2" + 3 is 5, not "23". The next row
        // checks the same with the sides swapped.
        QTest::newRow("text + real adds")
            << Txt("2") << ArithmeticOp::Add << Num(3) << ValueKind::Real << QString() << 5.0;
        QTest::newRow("real + text adds")
            << Num(2) << ArithmeticOp::Add << Txt("3") << ValueKind::Real << QString() << 5.0;
        // Joining converts nothing, so neither an empty text nor "abc" is an error here, although
        // both fail in operationErrors as soon as a number is needed.
        QTest::newRow("empty text + text joins") << Txt("") << ArithmeticOp::Add << Txt("abc")
                                                 << ValueKind::Text << QStringLiteral("abc") << 0.0;
        // The 64-bit intermediate rounding followed by the rounding to double: one rounding of
        // the exact result would give 0x1.5b84d7fffffffp+26 and 0x1.362b3537f0315p-13.
        QTest::newRow("911 / 1e-5 rounds twice to 91100000")
            << Num(911) << ArithmeticOp::Divide << Num(1e-5) << ValueKind::Real << QString()
            << 0x1.5b84d8p+26;
        // Computing straight in double rounds once and misses this expected value in the last
        // bits, as it does in the row above. A simplification that drops the wider intermediate
        // breaks both rows.
        QTest::newRow("14.79 * 1e-5 rounds twice")
            << Num(14.79) << ArithmeticOp::Multiply << Num(1e-5) << ValueKind::Real << QString()
            << 0.00014790000000000002;
        QTest::newRow("0.1 + 0.2") << Num(0.1) << ArithmeticOp::Add << Num(0.2) << ValueKind::Real
                                   << QString() << 0.30000000000000004;
        // Underflow is no error.
        QTest::newRow("1e-300 * 1e-300 is zero")
            << Num(1e-300) << ArithmeticOp::Multiply << Num(1e-300) << ValueKind::Real << QString()
            << 0.0;
        // The product 5e-311 is below the normal range but not zero, so it must neither be flushed
        // to zero nor reported as an error.
        QTest::newRow("1e-310 * 0.5 is subnormal")
            << Num(1e-310) << ArithmeticOp::Multiply << Num(0.5) << ValueKind::Real << QString()
            << 5e-311;
        // A zero dividend alone is no fault; compare 0 / 0 in operationErrors, where the divisor
        // is zero too.
        QTest::newRow("0 / 5 is zero")
            << Num(0) << ArithmeticOp::Divide << Num(5) << ValueKind::Real << QString() << 0.0;
        // The overflow check must let the largest double itself pass and refuse only what rounds
        // beyond it.
        QTest::newRow("largest double survives")
            << Num(std::numeric_limits<double>::max()) << ArithmeticOp::Multiply << Num(1)
            << ValueKind::Real << QString() << std::numeric_limits<double>::max();
    }
    void operationResults()
    {
        QFETCH(Operand, left);
        QFETCH(ArithmeticOp, op);
        QFETCH(Operand, right);
        QFETCH(ValueKind, kind);
        QFETCH(QString, text);
        QFETCH(double, real);

        QuantityValue value = Make(left);
        const QuantityValue rightValue = Make(right);
        // Taken before Apply, so that the check at the end can notice a right operand rewritten
        // during conversion, for example from "3" to a real number.
        const QString rightTextBefore = rightValue.ToText();
        value.Apply(op, rightValue);
        QCOMPARE(value.Kind(), kind);
        // Just the column that belongs to the expected kind is compared; the other holds a filler.
        // A joined text such as "abc" could not be read as a number anyway.
        if (kind == ValueKind::Text) {
            QCOMPARE(value.ToText(), text);
        } else {
            QUANTARO_COMPARE_BITS(value.ToReal(), real);
        }
        // The right operand is never changed.
        QCOMPARE(rightValue.Kind(), right.kind);
        QCOMPARE(rightValue.ToText(), rightTextBefore);
    }

    // The four named operations are Apply with their own operation.
    void namedOperationsAreTheirApply_data()
    {
        // The operands 7 and 2 give four different results, 9, 5, 14 and 3.5, so a function wired
        // to the wrong operation is noticed. Swapped operands would show as well, with -5 for
        // Subtract.
        QTest::addColumn<NamedOperation>("named");
        QTest::addColumn<ArithmeticOp>("op");
        QTest::addColumn<double>("expected");
        QTest::newRow("Add") << &QuantityValue::Add << ArithmeticOp::Add << 9.0;
        QTest::newRow("Subtract") << &QuantityValue::Subtract << ArithmeticOp::Subtract << 5.0;
        QTest::newRow("Multiply") << &QuantityValue::Multiply << ArithmeticOp::Multiply << 14.0;
        QTest::newRow("Divide") << &QuantityValue::Divide << ArithmeticOp::Divide << 3.5;
    }
    void namedOperationsAreTheirApply()
    {
        QFETCH(NamedOperation, named);
        QFETCH(ArithmeticOp, op);
        QFETCH(double, expected);
        QuantityValue value = QuantityValue::FromReal(7);
        (value.*named)(QuantityValue::FromReal(2));
        QUANTARO_COMPARE_BITS(value.ToReal(), expected);
        // The first value was overwritten by the named call, so Apply needs a fresh 7 to start
        // from.
        QuantityValue applied = QuantityValue::FromReal(7);
        applied.Apply(op, QuantityValue::FromReal(2));
        QUANTARO_COMPARE_BITS(applied.ToReal(), expected);
    }

    // Failures: the class and message, and the order of checks (kinds, right, left, arithmetic).
    void operationErrors_data()
    {
        QTest::addColumn<Operand>("left");
        QTest::addColumn<ArithmeticOp>("op");
        QTest::addColumn<Operand>("right");
        QTest::addColumn<ErrorKind>("raised");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty * 60") << Nothing() << ArithmeticOp::Multiply << Num(60)
                                    << ErrorKind::EVariantError << kInvalidVariantOp;
        QTest::newRow("60 * empty") << Num(60) << ArithmeticOp::Multiply << Nothing()
                                    << ErrorKind::EVariantError << kInvalidVariantOp;
        // Both operands are faulty here. The message for the Empty operand must win, which shows
        // that kinds are checked before any text is converted.
        QTest::newRow("empty checked before a bad text")
            << Txt("abc") << ArithmeticOp::Add << Nothing() << ErrorKind::EVariantError
            << kInvalidVariantOp;
        QTest::newRow("abc * 60") << Txt("abc") << ArithmeticOp::Multiply << Num(60)
                                  << ErrorKind::EVariantError << kConversionFailed;
        // An empty text is a text that cannot be converted, not an Empty value. Both cases raise
        // EVariantError, so the message alone tells them apart.
        QTest::newRow("empty text * 60") << Txt("") << ArithmeticOp::Multiply << Num(60)
                                         << ErrorKind::EVariantError << kConversionFailed;
        QTest::newRow("5 / 0") << Num(5) << ArithmeticOp::Divide << Num(0) << ErrorKind::EZeroDivide
                               << test::expected::kZeroDivide;
        QTest::newRow("-5 / 0") << Num(-5) << ArithmeticOp::Divide << Num(0)
                                << ErrorKind::EZeroDivide << test::expected::kZeroDivide;
        // A zero divisor is not enough to pick the error: a nonzero dividend gives EZeroDivide,
        // whatever its sign, while zero divided by zero has no defined result and gives
        // EInvalidOp.
        QTest::newRow("0 / 0") << Num(0) << ArithmeticOp::Divide << Num(0) << ErrorKind::EInvalidOp
                               << test::expected::kInvalidOp;
        // Well inside the 64-bit intermediate's range, but not a double.
        QTest::newRow("1e306 * 1000") << Num(1e306) << ArithmeticOp::Multiply << Num(1000)
                                      << ErrorKind::EOverflow << test::expected::kOverflow;
        // The exact result is about -3.6e308, so overflow has to be detected on the negative side
        // as well.
        QTest::newRow("-max - max")
            << Num(-std::numeric_limits<double>::max()) << ArithmeticOp::Subtract
            << Num(std::numeric_limits<double>::max()) << ErrorKind::EOverflow
            << test::expected::kOverflow;
        // The text must already fail when it is converted. Were it accepted as infinity, the
        // multiplication by 1 would go through without an error.
        QTest::newRow("text that reads as infinity")
            << Txt("inf") << ArithmeticOp::Multiply << Num(1) << ErrorKind::EVariantError
            << kConversionFailed;
    }
    void operationErrors()
    {
        QFETCH(Operand, left);
        QFETCH(ArithmeticOp, op);
        QFETCH(Operand, right);
        QFETCH(ErrorKind, raised);
        QFETCH(QString, message);

        QuantityValue value = Make(left);
        const QuantityValue rightValue = Make(right);
        QString actualMessage;
        // Raised returns nullopt when Apply succeeds, and that differs from any expected kind, so
        // a missing error fails here too.
        QCOMPARE(Raised([&] { value.Apply(op, rightValue); }, &actualMessage),
                 std::optional<ErrorKind>(raised));
        QCOMPARE(actualMessage, message);
        QCOMPARE(rightValue.Kind(), right.kind);
    }

    // Each floating-point fault is caught as an EMathError and as an Exception.
    void mathErrorsShareTheirBase_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<ArithmeticOp>("op");
        QTest::addColumn<double>("right");
        QTest::newRow("EZeroDivide") << 1.0 << ArithmeticOp::Divide << 0.0;
        QTest::newRow("EInvalidOp") << 0.0 << ArithmeticOp::Divide << 0.0;
        QTest::newRow("EOverflow") << 1e306 << ArithmeticOp::Multiply << 1000.0;
    }
    void mathErrorsShareTheirBase()
    {
        QFETCH(double, left);
        QFETCH(ArithmeticOp, op);
        QFETCH(double, right);
        QuantityValue value = QuantityValue::FromReal(left);
        const QuantityValue rightValue = QuantityValue::FromReal(right);
        // Apply runs twice on the same object, once per expected type. The second check therefore
        // also needs the value left behind by the first failure to raise an error again.
        QVERIFY_THROWS_EXCEPTION(EMathError, value.Apply(op, rightValue));
        QVERIFY_THROWS_EXCEPTION(Exception, value.Apply(op, rightValue));
    }

    // The right operand "y" cannot be read, and the left one must still be the text "2"
    // afterwards, not the real number 2. Storing the converted left operand before the right one
    // is known to be readable would break this.
    void aFailedConversionLeavesTheLeftOperandAsItWas()
    {
        QuantityValue good = QuantityValue::FromText(QStringLiteral("2"));
        QVERIFY_THROWS_EXCEPTION(EVariantError, good.Multiply(QuantityValue::FromText("y")));
        QCOMPARE(good.Kind(), ValueKind::Text);
        QCOMPARE(good.ToText(), QStringLiteral("2"));
    }

    void nothingIsLeftInTheFloatingPointState()
    {
        // Floating-point exception flags stay set until cleared, so leftovers from earlier code
        // would otherwise be counted in the check below.
        std::feclearexcept(FE_ALL_EXCEPT);
        QuantityValue value = QuantityValue::FromReal(5);
        QVERIFY_THROWS_EXCEPTION(EZeroDivide, value.Divide(QuantityValue::FromReal(0)));
        QuantityValue big = QuantityValue::FromReal(1e306);
        QVERIFY_THROWS_EXCEPTION(EOverflow, big.Multiply(QuantityValue::FromReal(1000)));
        QuantityValue zero = QuantityValue::FromReal(0);
        QVERIFY_THROWS_EXCEPTION(EInvalidOp, zero.Divide(QuantityValue::FromReal(0)));
        // The three failures above stand for the three flags tested here. Inexact and underflow
        // are left out of the mask; ordinary rounding raises inexact all the time.
        QCOMPARE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
        QCOMPARE(std::fegetround(), FE_TONEAREST);

        // One quarter is exact in binary, so any difference in the next calculation would come
        // from state left by the failures.
        QuantityValue next = QuantityValue::FromReal(1);
        next.Divide(QuantityValue::FromReal(4));
        QUANTARO_COMPARE_BITS(next.ToReal(), 0.25);
    }

    void realRendersWithTheLocale()
    {
        QCOMPARE(QuantityValue::FromReal(1.5).ToText(), QStringLiteral("1.5"));
        QCOMPARE(QuantityValue::FromReal(-0.0).ToText(), QStringLiteral("0"));
        // From here on the same real number is written with a comma, and the text "1,5" is read as
        // 1.5. The locale is looked up when the conversion happens, not when the program starts.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(QuantityValue::FromReal(1.5).ToText(), QStringLiteral("1,5"));
        QUANTARO_COMPARE_BITS(QuantityValue::FromText(QStringLiteral("1,5")).ToReal(), 1.5);
    }

    // FromReal accepts infinity and the refusal comes when a text is asked for. Where WriteNumber
    // reports this case with an empty optional, ToText raises EVariantError.
    void nonFiniteRealsDoNotRender()
    {
        const QuantityValue infinite =
            QuantityValue::FromReal(std::numeric_limits<double>::infinity());
        QVERIFY_THROWS_EXCEPTION(EVariantError, infinite.ToText());
    }
};

QTEST_GUILESS_MAIN(QuantityValueTest)
#include "quantity_value_test.moc"
