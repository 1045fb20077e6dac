#pragma once

// Doubles are compared bit for bit: QCOMPARE on doubles is fuzzy, and a wrong last bit is exactly
// the fault these tests exist to catch. A failure prints both values in hex and full decimal.

#include <QString>
#include <QTest>
#include <bit>
#include <cstdint>
#include <cstdio>

namespace quantaro::test {

inline QString DescribeDouble(double value)
{
    // QString::asprintf has no %a of its own; the C library's gives the exact hexfloat.
    char hex[40];
    std::snprintf(hex, sizeof hex, "%a", value);
    return QStringLiteral("%1 (%2, bits 0x%3)")
        .arg(QString::number(value, 'g', 17), QString::fromLatin1(hex))
        .arg(std::bit_cast<std::uint64_t>(value), 16, 16, QLatin1Char('0'));
}

inline bool SameBits(double actual, double expected)
{
    return std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected);
}

} // namespace quantaro::test

#define QUANTARO_COMPARE_BITS(actual, expected)                                                    \
    do {                                                                                           \
        const double actual_ = (actual);                                                           \
        const double expected_ = (expected);                                                       \
        if (!quantaro::test::SameBits(actual_, expected_)) {                                       \
            QFAIL(qPrintable(QStringLiteral("got %1, expected %2")                                 \
                                 .arg(quantaro::test::DescribeDouble(actual_),                     \
                                      quantaro::test::DescribeDouble(expected_))));                \
        }                                                                                          \
    } while (false)
