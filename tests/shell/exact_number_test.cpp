// The exact numbers of quantaro-convert --explain: doubles written to 17 digits as the C library's
// "%.17g" writes them (std::to_chars is the reference), and the exact forms of a result, whose
// values were worked out with Python's fractions.

#include "shell/exact_number.h"

#include <QTest>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

using namespace quantaro;
using namespace quantaro::shell;

// Lets QTest carry the operation as a data column and QFETCH read it back.
Q_DECLARE_METATYPE(quantaro::ArithmeticOp)

class ExactNumberTest : public QObject
{
    Q_OBJECT

private slots:
    // Doubles of every size, subnormals included, and the neighbours of ties in decimal.
    void significantDigitsAsToChars()
    {
        // A fixed seed gives the same doubles on each run, so a mismatch can be reproduced.
        std::mt19937_64 random(20270102);
        int mismatches = 0;
        QString first;
        for (int i = 0; i < 20000; ++i) {
            std::uint64_t bits = random();
            // Keeps the 52 fraction bits and clears sign and exponent. Plain random bits have a
            // zero exponent only about once in 2048 draws, too seldom to cover subnormals well.
            if (i % 4 == 0) {
                bits &= (std::uint64_t{1} << 52) - 1; // subnormal
            }
            const double value = std::bit_cast<double>(bits);
            // NaN differs from itself, and infinity minus infinity is NaN, which is not 0.0; both
            // are skipped.
            if (!(value == value) || value - value != 0.0) {
                continue; // NaN or infinity
            }
            // 17 digits identify a double, while 15 and 1 drop more of the value and so exercise
            // rounding harder.
            for (const int digits : {17, 15, 1}) {
                char buffer[64];
                // With a precision, the general format writes as printf's %g does. The buffer gets
                // no terminating zero, so the text's end is taken from written.ptr.
                const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                   std::chars_format::general, digits);
                const std::string expected(buffer, written.ptr);
                const std::string actual = ExactNumber::OfDouble(value).Significant(digits);
                // The count goes up for each differing text, but only the first one is described,
                // so that a broad failure stays readable.
                if (actual != expected && mismatches++ == 0) {
                    first =
                        QStringLiteral("%1 to %2 digits: %3, expected %4")
                            .arg(QString::fromStdString(HexOfDouble(value)))
                            .arg(digits)
                            .arg(QString::fromStdString(actual), QString::fromStdString(expected));
                }
            }
        }
        QVERIFY2(mismatches == 0,
                 qPrintable(QString::number(mismatches) + " mismatches; " + first));
    }

    void exactForms_data()
    {
        QTest::addColumn<ArithmeticOp>("op");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<QString>("exact");

        // The double 0.1 is 3602879701896397 / 2^55, so its decimal form ends after exactly 55
        // places.
        QTest::newRow("a double in full") << ArithmeticOp::Multiply << 0.1 << 1.0
                                          << "0.1000000000000000055511151231257827021181583404541"
                                             "015625";
        QTest::newRow("a difference below zero") << ArithmeticOp::Subtract << 0.0 << 2.5 << "-2.5";
        QTest::newRow("a quotient that ends in decimal: fives below")
            << ArithmeticOp::Divide << 1.0 << 5.0 << "0.2";
        QTest::newRow("a quotient that does not end: a fraction")
            << ArithmeticOp::Divide << 1.0 << 3.0 << "1/3";
        // The same 0.1 as divisor puts 2^55 = 36028797018963968 above its odd part.
        QTest::newRow("a power of two below: in the fraction")
            << ArithmeticOp::Divide << 1.0 << 0.1 << "36028797018963968/3602879701896397";
        // The smallest subnormal times 3: as a decimal or a plain fraction it would need hundreds
        // of digits.
        QTest::newRow("too long for both: times a power of two")
            << ArithmeticOp::Multiply << 0x1p-1074 << 3.0 << "3*2^-1074";
        // 2^60 + 1 needs 61 bits, more than a double's 53, so a sum rounded to double would lose
        // the 1.
        QTest::newRow("a sum of far-apart terms, exact")
            << ArithmeticOp::Add << 0x1p60 << 1.0 << "1152921504606846977";
        QTest::newRow("a sum that cancels") << ArithmeticOp::Add << 0.5 << -0.5 << "0";
        // 1e-300 is 6032057205060441 * 2^-1049, and 6032057205060441 / 3 = 2010685735020147
        // without remainder.
        QTest::newRow("a quotient reduced: 3 divides the numerator")
            << ArithmeticOp::Divide << 1e-300 << 3.0 << "2010685735020147*2^-1049";
        // Here the division by 7 leaves a remainder of 2, so the 7 stays below the line.
        QTest::newRow("a quotient too long as a fraction: the odd part times a power of two")
            << ArithmeticOp::Divide << 1e-300 << 7.0
            << "6032057205060441/7*2^-1049"; // 1e-300 = 6032057205060441 * 2^-1049
    }
    void exactForms()
    {
        QFETCH(ArithmeticOp, op);
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(QString, exact);
        const auto number = ExactNumber::OfOperation(op, left, right);
        QVERIFY(number);
        QCOMPARE(QString::fromStdString(number->Exact()), exact);
    }

    // An exact result equals a double or an intermediate only when it is that number.
    void equality()
    {
        // The double nearest to a third is a binary fraction, so it can't equal 1/3; a half is one
        // exactly.
        const auto third = ExactNumber::OfOperation(ArithmeticOp::Divide, 1.0, 3.0);
        QVERIFY(!(*third == ExactNumber::OfDouble(1.0 / 3.0)));
        const auto half = ExactNumber::OfOperation(ArithmeticOp::Divide, 1.0, 2.0);
        QVERIFY(*half == ExactNumber::OfDouble(0.5));
        QVERIFY(ExactNumber::OfDouble(0.0) == ExactNumber::OfDouble(-0.0));
        QVERIFY(!(ExactNumber::OfDouble(0.5) == ExactNumber::OfDouble(-0.5)));
        // 0.5 as the engine's intermediate: 2^63 * 2^-64.
        QVERIFY(ExactNumber::OfExtended({true, false, std::uint64_t{1} << 63, -64}) ==
                ExactNumber::OfDouble(0.5));
        // Division by zero has no exact number, so the optional comes back empty.
        QVERIFY(!ExactNumber::OfOperation(ArithmeticOp::Divide, 1.0, 0.0));
    }

    void hexForms()
    {
        QCOMPARE(HexOfDouble(12.000000000000002), std::string("0x1.8000000000001p+3"));
        QCOMPARE(HexOfDouble(-0.0), std::string("-0x0p+0"));
        // The 64-bit significand times 2^-60 leaves its top four bits, 0xc, before the point: 12
        // and a small rest.
        QCOMPARE(HexOfExtended({true, false, 0xc0000000000004ecULL, -60}),
                 std::string("0xc.0000000000004ecp+0"));
        // 2^63 * 2^-66 is 1/8, written as 8 * 2^-6, with the sign from the second member.
        QCOMPARE(HexOfExtended({true, true, std::uint64_t{1} << 63, -66}), std::string("-0x8p-6"));
        QCOMPARE(HexOfExtended({true, false, 0, 0}), std::string("0x0p+0"));
    }
};

// Needs no display: only a QCoreApplication is made.
QTEST_GUILESS_MAIN(ExactNumberTest)
#include "exact_number_test.moc"
