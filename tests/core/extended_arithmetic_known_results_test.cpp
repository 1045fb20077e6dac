// The integer engine of the extended arithmetic on hand-picked finite operands: the double
// rounding, ordinary results, the overflow boundary, underflow and subnormal results. Every row is
// also checked against the x87 reference where it can be used, but the rows alone must catch a
// fault.

#include "extended_arithmetic_support.h"

#include <QObject>
#include <QTest>

#include <cfloat>

using quantaro::ArithmeticFault;
using quantaro::ArithmeticOp;
using namespace quantaro::test;

class ExtendedArithmeticKnownResultsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row: operation, operands, expected double or fault.
    void knownResults_data()
    {
        AddResultColumns();
        using namespace rows;

        // Double rounding: each of these differs from the singly rounded result.
        QTest::addRow("911 / 1e-5") << divide << 911.0 << 1e-5 << 0x1.5b84d8p+26 << none;
        QTest::addRow("14.79 * 1e-5") << mul << 14.79 << 1e-5 << 0x1.362b3537f0316p-13 << none;
        // An exact tie at the 64-bit rounding goes to the even 1 + 2^-53, itself a tie that goes to
        // the even 1; ties away from zero would give 1 + 2^-52 whatever the sign.
        QTest::addRow("1 + (2^-53 + 2^-64): ties at 64 bits, then at 53")
            << add << 1.0 << 0x1.002p-53 << 1.0 << none;
        QTest::addRow("-1 - (2^-53 + 2^-64): ties at 64 bits, then at 53")
            << sub << -1.0 << 0x1.002p-53 << -1.0 << none;
        QTest::addRow("(1 + 2^-52) + (2^-53 - 2^-64): rounds up to the midpoint, then to even")
            << add << 0x1.0000000000001p0 << 0x1.ffcp-54 << 0x1.0000000000002p0 << none;
        // The quotient lies just above the midpoint between two 64-bit values, only by its nonzero
        // remainder: kept as a sticky bit it rounds up, to a 64-bit value above a 53-bit midpoint;
        // lost, it would tie and go down to the even neighbour, which is itself that midpoint and
        // goes down to 0x1.a4dfeef43e222p-1.
        QTest::addRow("a / b just above a 64-bit midpoint: the remainder is the sticky bit")
            << divide << 0x1.651064d9c350fp0 << 0x1.b25f968b07f17p0 << 0x1.a4dfeef43e223p-1 << none;
        QTest::addRow("1.5 * 2^-1074 * (1 - 2^-66): subnormal midpoint")
            << mul << 0x1.80000000cp-1000 << 0x1.ffffffffp-75 << 0x1p-1073 << none;
        QTest::addRow("DBL_MAX + DBL_MAX * 2^-54: just under half a unit, overflows")
            << add << DBL_MAX << 0x1.fffffffffffffp969 << 0.0 << overflow;

        // Ordinary results.
        QTest::addRow("0.1 + 0.2") << add << 0.1 << 0.2 << 0x1.3333333333334p-2 << none;
        QTest::addRow("1 / 3") << divide << 1.0 << 3.0 << 0x1.5555555555555p-2 << none;
        QTest::addRow("1 - 2^-53, exact") << sub << 1.0 << 0x1p-53 << 0x1.fffffffffffffp-1 << none;
        QTest::addRow("-3 * 7") << mul << -3.0 << 7.0 << -21.0 << none;

        // Overflow and its boundary.
        QTest::addRow("1e306 * 1000") << mul << 1e306 << 1000.0 << 0.0 << overflow;
        QTest::addRow("DBL_MAX + DBL_MAX") << add << DBL_MAX << DBL_MAX << 0.0 << overflow;
        QTest::addRow("-DBL_MAX - DBL_MAX") << sub << -DBL_MAX << DBL_MAX << 0.0 << overflow;
        QTest::addRow("DBL_MAX / 0.5") << divide << DBL_MAX << 0.5 << 0.0 << overflow;
        QTest::addRow("DBL_MAX / min subnormal")
            << divide << DBL_MAX << kMinSubnormal << 0.0 << overflow;
        QTest::addRow("DBL_MAX + half a unit ties to even 2^1024")
            << add << DBL_MAX << 0x1p970 << 0.0 << overflow;
        QTest::addRow("DBL_MAX + DBL_MAX * 2^-53")
            << add << DBL_MAX << 0x1.fffffffffffffp970 << 0.0 << overflow;
        QTest::addRow("DBL_MAX + a quarter unit") << add << DBL_MAX << 0x1p969 << DBL_MAX << none;
        QTest::addRow("2^1023 * 2") << mul << 0x1p1023 << 2.0 << 0.0 << overflow;
        QTest::addRow("2^1023 * (2 - 2^-52)")
            << mul << 0x1p1023 << 0x1.fffffffffffffp0 << DBL_MAX << none;
        QTest::addRow("-DBL_MAX * 1") << mul << -DBL_MAX << 1.0 << -DBL_MAX << none;

        // Underflow and subnormal results.
        QTest::addRow("1e-300 * 1e-300") << mul << 1e-300 << 1e-300 << 0.0 << none;
        QTest::addRow("-1e-300 * 1e-300") << mul << -1e-300 << 1e-300 << -0.0 << none;
        QTest::addRow("1e-310 * 0.5") << mul << 1e-310 << 0.5 << 0x0.0093445b87316p-1022 << none;
        QTest::addRow("min subnormal * 0.5 ties to 0")
            << mul << kMinSubnormal << 0.5 << 0.0 << none;
        QTest::addRow("min subnormal * 0.75")
            << mul << kMinSubnormal << 0.75 << kMinSubnormal << none;
        QTest::addRow("3 * 2^-1074 * 0.5 ties to 2^-1073")
            << mul << 0x3p-1074 << 0.5 << 0x1p-1073 << none;
        QTest::addRow("(1 - 2^-53) * 2^-1022 rounds up to the smallest normal")
            << mul << 0x1.fffffffffffffp-1 << kMinNormal << kMinNormal << none;
        QTest::addRow("largest subnormal + min subnormal")
            << add << kMaxSubnormal << kMinSubnormal << kMinNormal << none;
        QTest::addRow("2^-1022 - (2^-1022 + 2^-1074)")
            << sub << kMinNormal << 0x1.0000000000001p-1022 << -kMinSubnormal << none;
        QTest::addRow("2^-1022 / 2") << divide << kMinNormal << 2.0 << 0x1p-1023 << none;
        QTest::addRow("min subnormal / DBL_MAX")
            << divide << kMinSubnormal << DBL_MAX << 0.0 << none;
        QTest::addRow("-min subnormal / DBL_MAX")
            << divide << -kMinSubnormal << DBL_MAX << -0.0 << none;
    }
    void knownResults() { CheckResultRow(); }
};

QTEST_GUILESS_MAIN(ExtendedArithmeticKnownResultsTest)
#include "extended_arithmetic_known_results_test.moc"
