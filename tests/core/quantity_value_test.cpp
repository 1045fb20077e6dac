#include "support/bit_compare.h"
#include "core/errors.h"
#include "core/quantity_value.h"

#include <QLocale>
#include <QTest>
#include <cfenv>
#include <functional>
#include <limits>

using namespace quantaro;

namespace {

enum class Op
{
    Add,
    Subtract,
    Multiply,
    Divide
};

void ApplyOp(QuantityValue &left, Op op, const QuantityValue &right)
{
    switch (op) {
    case Op::Add:
        left.Add(right);
        break;
    case Op::Subtract:
        left.Subtract(right);
        break;
    case Op::Multiply:
        left.Multiply(right);
        break;
    case Op::Divide:
        left.Divide(right);
        break;
    }
}

// A value described in a table row: kind plus content.
struct Operand
{
    ValueKind kind;
    QString text;
    double real;
};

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

// Which error an operation raised, by most-derived class.
enum class Raised
{
    Nothing,
    Variant,
    InvalidOp,
    ZeroDivide,
    Overflow,
    Other
};

Raised Classify(const std::function<void()> &action, QString *message)
{
    try {
        action();
    } catch (const EInvalidOp &e) {
        *message = e.Message();
        return Raised::InvalidOp;
    } catch (const EZeroDivide &e) {
        *message = e.Message();
        return Raised::ZeroDivide;
    } catch (const EOverflow &e) {
        *message = e.Message();
        return Raised::Overflow;
    } catch (const EVariantError &e) {
        *message = e.Message();
        return Raised::Variant;
    } catch (...) {
        return Raised::Other;
    }
    return Raised::Nothing;
}

const QString kConversionFailed = QStringLiteral("ﾊﾞﾘｱﾝﾄの型変換が不正です");
const QString kInvalidVariantOp = QStringLiteral("ﾊﾞﾘｱﾝﾄに対する演算が正しくありません");

} // namespace

Q_DECLARE_METATYPE(Operand)
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(Raised)

class QuantityValueTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void textIsKeptVerbatimUntilAnOperationNeedsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty text is Text, not Empty") << QString();
        QTest::newRow("blanks around a number") << QStringLiteral(" 12.5 ");
        QTest::newRow("trailing zero") << QStringLiteral("1.50");
        QTest::newRow("not a number") << QStringLiteral("abc");
        QTest::newRow("full-width digits") << QStringLiteral("１２．５");
    }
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
        QTest::addColumn<Op>("op");
        QTest::addColumn<Operand>("right");
        QTest::addColumn<ValueKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("real");

        // Adding two texts joins them; every other operation computes.
        QTest::newRow("text + text joins")
            << Txt("2") << Op::Add << Txt("3") << ValueKind::Text << QStringLiteral("23") << 0.0;
        QTest::newRow("text / text divides")
            << Txt("6") << Op::Divide << Txt("3") << ValueKind::Real << QString() << 2.0;
        QTest::newRow("text - text subtracts")
            << Txt("6") << Op::Subtract << Txt("3") << ValueKind::Real << QString() << 3.0;
        QTest::newRow("text + real adds")
            << Txt("2") << Op::Add << Num(3) << ValueKind::Real << QString() << 5.0;
        QTest::newRow("real + text adds")
            << Num(2) << Op::Add << Txt("3") << ValueKind::Real << QString() << 5.0;
        QTest::newRow("empty text + text joins")
            << Txt("") << Op::Add << Txt("abc") << ValueKind::Text << QStringLiteral("abc") << 0.0;
        // The 64-bit intermediate rounding followed by the rounding to double: one rounding of
        // the exact result would give 0x1.5b84d7fffffffp+26 and 0x1.3629cda0a2c8ap-13.
        QTest::newRow("911 / 1e-5 rounds twice to 91100000")
            << Num(911) << Op::Divide << Num(1e-5) << ValueKind::Real << QString()
            << 0x1.5b84d8p+26;
        QTest::newRow("14.79 * 1e-5 rounds twice")
            << Num(14.79) << Op::Multiply << Num(1e-5) << ValueKind::Real << QString()
            << 0.00014790000000000002;
        QTest::newRow("0.1 + 0.2") << Num(0.1) << Op::Add << Num(0.2) << ValueKind::Real
                                   << QString() << 0.30000000000000004;
        // Underflow is no error.
        QTest::newRow("1e-300 * 1e-300 is zero")
            << Num(1e-300) << Op::Multiply << Num(1e-300) << ValueKind::Real << QString() << 0.0;
        QTest::newRow("1e-310 * 0.5 is subnormal")
            << Num(1e-310) << Op::Multiply << Num(0.5) << ValueKind::Real << QString() << 5e-311;
        QTest::newRow("0 / 5 is zero")
            << Num(0) << Op::Divide << Num(5) << ValueKind::Real << QString() << 0.0;
        QTest::newRow("largest double survives")
            << Num(std::numeric_limits<double>::max()) << Op::Multiply << Num(1) << ValueKind::Real
            << QString() << std::numeric_limits<double>::max();
    }
    void operationResults()
    {
        QFETCH(Operand, left);
        QFETCH(Op, op);
        QFETCH(Operand, right);
        QFETCH(ValueKind, kind);
        QFETCH(QString, text);
        QFETCH(double, real);

        QuantityValue value = Make(left);
        const QuantityValue rightValue = Make(right);
        const QString rightTextBefore = rightValue.ToText();
        ApplyOp(value, op, rightValue);
        QCOMPARE(value.Kind(), kind);
        if (kind == ValueKind::Text) {
            QCOMPARE(value.ToText(), text);
        } else {
            QUANTARO_COMPARE_BITS(value.ToReal(), real);
        }
        // The right operand is never changed.
        QCOMPARE(rightValue.Kind(), right.kind);
        QCOMPARE(rightValue.ToText(), rightTextBefore);
    }

    // Failures: the class and message, and the order of checks (kinds, right, left, arithmetic).
    void operationErrors_data()
    {
        QTest::addColumn<Operand>("left");
        QTest::addColumn<Op>("op");
        QTest::addColumn<Operand>("right");
        QTest::addColumn<Raised>("raised");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty * 60")
            << Nothing() << Op::Multiply << Num(60) << Raised::Variant << kInvalidVariantOp;
        QTest::newRow("60 * empty")
            << Num(60) << Op::Multiply << Nothing() << Raised::Variant << kInvalidVariantOp;
        QTest::newRow("empty checked before a bad text")
            << Txt("abc") << Op::Add << Nothing() << Raised::Variant << kInvalidVariantOp;
        QTest::newRow("abc * 60") << Txt("abc") << Op::Multiply << Num(60) << Raised::Variant
                                  << kConversionFailed;
        QTest::newRow("empty text * 60")
            << Txt("") << Op::Multiply << Num(60) << Raised::Variant << kConversionFailed;
        QTest::newRow("5 / 0") << Num(5) << Op::Divide << Num(0) << Raised::ZeroDivide
                               << QStringLiteral("0 による浮動小数点数除算");
        QTest::newRow("-5 / 0") << Num(-5) << Op::Divide << Num(0) << Raised::ZeroDivide
                                << QStringLiteral("0 による浮動小数点数除算");
        QTest::newRow("0 / 0") << Num(0) << Op::Divide << Num(0) << Raised::InvalidOp
                               << QStringLiteral("不正な浮動小数点数演算命令");
        // Well inside the 64-bit intermediate's range, but not a double.
        QTest::newRow("1e306 * 1000") << Num(1e306) << Op::Multiply << Num(1000) << Raised::Overflow
                                      << QStringLiteral("浮動小数点数のｵｰﾊﾞｰﾌﾛｰ");
        QTest::newRow("-max - max") << Num(-std::numeric_limits<double>::max()) << Op::Subtract
                                    << Num(std::numeric_limits<double>::max()) << Raised::Overflow
                                    << QStringLiteral("浮動小数点数のｵｰﾊﾞｰﾌﾛｰ");
        QTest::newRow("text that reads as infinity")
            << Txt("inf") << Op::Multiply << Num(1) << Raised::Variant << kConversionFailed;
    }
    void operationErrors()
    {
        QFETCH(Operand, left);
        QFETCH(Op, op);
        QFETCH(Operand, right);
        QFETCH(Raised, raised);
        QFETCH(QString, message);

        QuantityValue value = Make(left);
        const QuantityValue rightValue = Make(right);
        QString actualMessage;
        QCOMPARE(Classify([&] { ApplyOp(value, op, rightValue); }, &actualMessage), raised);
        QCOMPARE(actualMessage, message);
        QCOMPARE(rightValue.Kind(), right.kind);
    }

    void mathErrorsShareTheirBase()
    {
        QuantityValue value = QuantityValue::FromReal(1);
        QVERIFY_THROWS_EXCEPTION(EMathError, value.Divide(QuantityValue::FromReal(0)));
        QVERIFY_THROWS_EXCEPTION(Exception, value.Divide(QuantityValue::FromReal(0)));
    }

    void aFailedConversionLeavesTheLeftOperandAsItWas()
    {
        QuantityValue good = QuantityValue::FromText(QStringLiteral("2"));
        QVERIFY_THROWS_EXCEPTION(EVariantError, good.Multiply(QuantityValue::FromText("y")));
        QCOMPARE(good.Kind(), ValueKind::Text);
        QCOMPARE(good.ToText(), QStringLiteral("2"));
    }

    void nothingIsLeftInTheFloatingPointState()
    {
        std::feclearexcept(FE_ALL_EXCEPT);
        QuantityValue value = QuantityValue::FromReal(5);
        QVERIFY_THROWS_EXCEPTION(EZeroDivide, value.Divide(QuantityValue::FromReal(0)));
        QuantityValue big = QuantityValue::FromReal(1e306);
        QVERIFY_THROWS_EXCEPTION(EOverflow, big.Multiply(QuantityValue::FromReal(1000)));
        QuantityValue zero = QuantityValue::FromReal(0);
        QVERIFY_THROWS_EXCEPTION(EInvalidOp, zero.Divide(QuantityValue::FromReal(0)));
        QCOMPARE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
        QCOMPARE(std::fegetround(), FE_TONEAREST);

        QuantityValue next = QuantityValue::FromReal(1);
        next.Divide(QuantityValue::FromReal(4));
        QUANTARO_COMPARE_BITS(next.ToReal(), 0.25);
    }

    void realRendersWithTheLocale()
    {
        QCOMPARE(QuantityValue::FromReal(1.5).ToText(), QStringLiteral("1.5"));
        QCOMPARE(QuantityValue::FromReal(-0.0).ToText(), QStringLiteral("0"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(QuantityValue::FromReal(1.5).ToText(), QStringLiteral("1,5"));
        QUANTARO_COMPARE_BITS(QuantityValue::FromText(QStringLiteral("1,5")).ToReal(), 1.5);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void nonFiniteRealsDoNotRender()
    {
        const QuantityValue infinite =
            QuantityValue::FromReal(std::numeric_limits<double>::infinity());
        QVERIFY_THROWS_EXCEPTION(EVariantError, infinite.ToText());
    }
};

QTEST_GUILESS_MAIN(QuantityValueTest)
#include "quantity_value_test.moc"
