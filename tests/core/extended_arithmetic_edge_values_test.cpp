// The integer engine of the extended arithmetic on zeros, infinities and NaNs: division by zero,
// invalid operations and the signs of zero results.

#include "extended_arithmetic_support.h"

#include <QObject>
#include <QTest>

#include <cfloat>

using quantaro::ArithmeticFault;
using quantaro::ArithmeticOp;
using namespace quantaro::test;

// Results are compared bit by bit, so 0.0 and -0.0 count as different. In a row that expects a
// fault, the expected double is only a filler and is not compared.
class ExtendedArithmeticEdgeValuesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row: operation, operands, expected double or fault.
    void edgeValues_data()
    {
        // The columns must exist before the first row, and each row has to stream its values in
        // their order: op, left, right, expected, fault.
        AddResultColumns();
        using namespace rows;

        // Division by zero, checked before anything else except a NaN dividend.
        QTest::addRow("5 / 0") << divide << 5.0 << 0.0 << 0.0 << zeroDivide;
        QTest::addRow("-5 / 0") << divide << -5.0 << 0.0 << 0.0 << zeroDivide;
        QTest::addRow("5 / -0") << divide << 5.0 << -0.0 << 0.0 << zeroDivide;
        QTest::addRow("min subnormal / 0") << divide << kMinSubnormal << 0.0 << 0.0 << zeroDivide;
        // Plain IEEE 754 division returns infinity here without an exception; this table expects
        // the zero divisor to win.
        QTest::addRow("inf / 0") << divide << kInf << 0.0 << 0.0 << zeroDivide;
        // A zero dividend turns the fault into an invalid operation, whatever the signs.
        QTest::addRow("0 / 0") << divide << 0.0 << 0.0 << 0.0 << invalid;
        QTest::addRow("-0 / -0") << divide << -0.0 << -0.0 << 0.0 << invalid;
        QTest::addRow("NaN / 0") << divide << kNaN << 0.0 << 0.0 << invalid;
        QTest::addRow("0 / NaN") << divide << 0.0 << kNaN << 0.0 << invalid;
        QTest::addRow("0 / 5") << divide << 0.0 << 5.0 << 0.0 << none;
        // A quotient is negative when exactly one operand is, and that holds for a zero result
        // too.
        QTest::addRow("-0 / 5") << divide << -0.0 << 5.0 << -0.0 << none;
        QTest::addRow("0 / -5") << divide << 0.0 << -5.0 << -0.0 << none;

        // Signs of zeros.
        QTest::addRow("1 + -1") << add << 1.0 << -1.0 << 0.0 << none;
        QTest::addRow("-1 - -1") << sub << -1.0 << -1.0 << 0.0 << none;
        QTest::addRow("min subnormal - min subnormal")
            << sub << kMinSubnormal << kMinSubnormal << 0.0 << none;
        QTest::addRow("-0 + -0") << add << -0.0 << -0.0 << -0.0 << none;
        // Subtraction adds the negated right operand, so this is -0 + -0 again and keeps the minus
        // sign. Zeros of opposite effective sign sum to +0.
        QTest::addRow("-0 - 0") << sub << -0.0 << 0.0 << -0.0 << none;
        QTest::addRow("0 - 0") << sub << 0.0 << 0.0 << 0.0 << none;
        QTest::addRow("-0 + 0") << add << -0.0 << 0.0 << 0.0 << none;
        QTest::addRow("0 - -0") << sub << 0.0 << -0.0 << 0.0 << none;
        QTest::addRow("-0 * 5") << mul << -0.0 << 5.0 << -0.0 << none;
        QTest::addRow("-0 * -5") << mul << -0.0 << -5.0 << 0.0 << none;
        QTest::addRow("0 * -0") << mul << 0.0 << -0.0 << -0.0 << none;
        QTest::addRow("-0 + 3") << add << -0.0 << 3.0 << 3.0 << none;
        QTest::addRow("-3 - 0") << sub << -3.0 << 0.0 << -3.0 << none;
        // Returning the right operand unchanged when the left is zero would lose the negation.
        QTest::addRow("0 - min subnormal") << sub << 0.0 << kMinSubnormal << -kMinSubnormal << none;

        // Infinite and NaN operands.
        QTest::addRow("inf + 1") << add << kInf << 1.0 << kInf << none;
        QTest::addRow("-inf + DBL_MAX") << add << -kInf << DBL_MAX << -kInf << none;
        QTest::addRow("1 - inf") << sub << 1.0 << kInf << -kInf << none;
        // Negating the right operand gives inf + inf, which is valid; in the next row it gives
        // opposite infinities, which have no sum.
        QTest::addRow("inf - -inf") << sub << kInf << -kInf << kInf << none;
        QTest::addRow("inf - inf") << sub << kInf << kInf << 0.0 << invalid;
        QTest::addRow("inf + -inf") << add << kInf << -kInf << 0.0 << invalid;
        QTest::addRow("inf * 0") << mul << kInf << 0.0 << 0.0 << invalid;
        QTest::addRow("-0 * inf") << mul << -0.0 << kInf << 0.0 << invalid;
        QTest::addRow("-inf * 2") << mul << -kInf << 2.0 << -kInf << none;
        // Even the smallest nonzero factor leaves an infinity; only a zero factor makes the
        // product invalid.
        QTest::addRow("-inf * -min subnormal") << mul << -kInf << -kMinSubnormal << kInf << none;
        QTest::addRow("inf / 5") << divide << kInf << 5.0 << kInf << none;
        QTest::addRow("inf / inf") << divide << kInf << -kInf << 0.0 << invalid;
        QTest::addRow("5 / inf") << divide << 5.0 << kInf << 0.0 << none;
        QTest::addRow("-5 / inf") << divide << -5.0 << kInf << -0.0 << none;
        // A quiet NaN is reported as a fault instead of being passed on as the result.
        QTest::addRow("NaN + 1") << add << kNaN << 1.0 << 0.0 << invalid;
        QTest::addRow("1 * NaN") << mul << 1.0 << kNaN << 0.0 << invalid;
        // -kNaN has its sign bit set, so NaN must be recognised whatever its sign.
        QTest::addRow("inf - NaN") << sub << kInf << -kNaN << 0.0 << invalid;
    }
    void edgeValues() { CheckResultRow(); }
};

QTEST_GUILESS_MAIN(ExtendedArithmeticEdgeValuesTest)
#include "extended_arithmetic_edge_values_test.moc"
