// The 128-bit helpers of the extended arithmetic, in their portable form and, where the compiler
// has 128-bit integers, their native form: known products and quotients, then the two forms
// against each other on random operands.

#include "core/wide_integer.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <cstdint>

using quantaro::wide::QuotientRemainder;
using quantaro::wide::Uint128;

// Lets Qt hold a Uint128 in a QVariant, which addColumn<Uint128>() and QFETCH(Uint128, ...) rely
// on. The macro has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(Uint128)

class WideIntegerTest : public QObject
{
    Q_OBJECT

private slots:
    void wideMultiply_data();
    void wideMultiply();
    void wideDivide_data();
    void wideDivide();
    void widePortableMatchesNative();
};

// Qt Test runs this slot first, then calls wideMultiply() once per row. In Uint128{...} the high
// word comes first, so 2^64 is {1, 0}.
void WideIntegerTest::wideMultiply_data()
{
    QTest::addColumn<quint64>("a");
    QTest::addColumn<quint64>("b");
    QTest::addColumn<Uint128>("product");

    constexpr quint64 kMax = ~quint64{0};
    QTest::addRow("zero") << quint64{0} << kMax << Uint128{0, 0};
    QTest::addRow("one") << quint64{1} << quint64{1} << Uint128{0, 1};
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1, that is (2^64 - 2) * 2^64 + 1.
    QTest::addRow("largest square") << kMax << kMax << Uint128{kMax - 1, 1};
    QTest::addRow("carry into the high word") << (quint64{1} << 63) << quint64{2} << Uint128{1, 0};
    // (2^32 - 1)^2 = 2^64 - 2^33 + 1, the largest product of two 32-bit halves. It still fits the
    // low word.
    QTest::addRow("32-bit halves")
        << quint64{0xffffffff} << quint64{0xffffffff} << Uint128{0, 0xfffffffe00000001};
    QTest::addRow("2^32 squared") << (quint64{1} << 32) << (quint64{1} << 32) << Uint128{1, 0};
    QTest::addRow("mixed digits") << quint64{0x123456789abcdef0} << quint64{0x0fedcba987654321}
                                  << Uint128{0x0121fa00ad77d742, 0x2236d88fe5618cf0};
}

void WideIntegerTest::wideMultiply()
{
    QFETCH(quint64, a);
    QFETCH(quint64, b);
    QFETCH(Uint128, product);

    QVERIFY(quantaro::wide::portable::Multiply(a, b) == product);
    // Swapping the operands must not change the product, so the table needs no mirrored rows.
    QVERIFY(quantaro::wide::portable::Multiply(b, a) == product);
#ifdef __SIZEOF_INT128__
    QVERIFY(quantaro::wide::native::Multiply(a, b) == product);
#endif
}

// In each row the numerator's high word is below the divisor, which is what makes the quotient fit
// 64 bits. A new row has to keep to that.
void WideIntegerTest::wideDivide_data()
{
    QTest::addColumn<Uint128>("numerator");
    QTest::addColumn<quint64>("divisor");
    QTest::addColumn<quint64>("quotient");
    QTest::addColumn<quint64>("remainder");

    constexpr quint64 kMax = ~quint64{0};
    constexpr quint64 kTop = quint64{1} << 63;
    QTest::addRow("small") << Uint128{0, 7} << quint64{2} << quint64{3} << quint64{1};
    QTest::addRow("2^64 / 3") << Uint128{1, 0} << quint64{3} << quint64{0x5555555555555555}
                              << quint64{1};
    // The shifted remainder passes 2^64 here, so the 65th bit must be kept.
    QTest::addRow("largest quotient, largest divisor")
        << Uint128{kMax - 1, kMax} << kMax << kMax << kMax - 1;
    // The numerator is 2^127 - 1, so dividing by 2^63 leaves its upper 64 bits as the quotient and
    // its lower 63 as the remainder, each all ones.
    QTest::addRow("largest quotient, divisor 2^63")
        << Uint128{kTop - 1, kMax} << kTop << kMax << kTop - 1;
    // The divisor is 2^63 + 1. Dividing by 2^63 first gives 0x02468acf13579bdf and leaves
    // 0x7edcba9876543210; taking the quotient off that once more, for the + 1, gives the
    // remainder.
    QTest::addRow("mixed digits") << Uint128{0x0123456789abcdef, 0xfedcba9876543210}
                                  << quint64{0x8000000000000001} << quint64{0x02468acf13579bdf}
                                  << quint64{0x7c962fc962fc9631};
}

void WideIntegerTest::wideDivide()
{
    QFETCH(Uint128, numerator);
    QFETCH(quint64, divisor);
    QFETCH(quint64, quotient);
    QFETCH(quint64, remainder);

    const QuotientRemainder portable = quantaro::wide::portable::Divide(numerator, divisor);
    QCOMPARE(quint64{portable.quotient}, quotient);
    QCOMPARE(quint64{portable.remainder}, remainder);
#ifdef __SIZEOF_INT128__
    const QuotientRemainder native = quantaro::wide::native::Divide(numerator, divisor);
    QCOMPARE(quint64{native.quotient}, quotient);
    QCOMPARE(quint64{native.remainder}, remainder);
#endif
}

// Random operands shaped like the engine's (divisors with the top bit set), and any others.
void WideIntegerTest::widePortableMatchesNative()
{
#ifndef __SIZEOF_INT128__
    QSKIP("no native 128-bit integers to compare with");
#else
    namespace portable = quantaro::wide::portable;
    namespace native = quantaro::wide::native;
    // A fixed seed repeats the same operands on each run, so a failure can be reproduced. It must
    // not be zero, since the shifts and xors below would then yield zero forever.
    std::uint64_t state = 0x2545f4914f6cdd1d;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 200000; ++i) {
        // The shift runs through 0 to 63, so operands of widely differing lengths come up, down to
        // a single bit at 63.
        const std::uint64_t a = next() >> (i % 64);
        // Even rounds force the top bit on. As 64 is even, these divisors meet even shifts of a,
        // and the unforced ones odd shifts.
        const std::uint64_t b = next() | (i % 2 == 0 ? std::uint64_t{1} << 63 : 0);
        QVERIFY(portable::Multiply(a, b) == native::Multiply(a, b));
        if (b == 0) {
            continue;
        }
        // The remainder a % b is below b, which keeps the quotient within 64 bits.
        const Uint128 numerator{a % b, next()};
        const QuotientRemainder expected = native::Divide(numerator, b);
        const QuotientRemainder actual = portable::Divide(numerator, b);
        if (actual.quotient != expected.quotient || actual.remainder != expected.remainder) {
            QFAIL(qPrintable(QStringLiteral("%1:%2 / %3")
                                 .arg(numerator.high, 16, 16, QLatin1Char('0'))
                                 .arg(numerator.low, 16, 16, QLatin1Char('0'))
                                 .arg(b, 16, 16, QLatin1Char('0'))));
        }
    }
#endif
}

QTEST_GUILESS_MAIN(WideIntegerTest)
#include "wide_integer_test.moc"
