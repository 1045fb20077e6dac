#pragma once

// What the tests of the extended arithmetic share: the special doubles, how a case and a result
// are described in a failure, and whether the x87 reference can be used on this machine.

#include "core/extended_arithmetic.h"
#include "reference/x87_arithmetic.h"

#include "support/bit_compare.h"

#include <QByteArray>
#include <QString>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define QUANTARO_CAN_DETECT_VALGRIND 1
#endif

Q_DECLARE_METATYPE(quantaro::ArithmeticOp)
Q_DECLARE_METATYPE(quantaro::ArithmeticFault)

namespace quantaro::test {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kMinSubnormal = 0x1p-1074;
inline constexpr double kMaxSubnormal = 0x0.fffffffffffffp-1022;
inline constexpr double kMinNormal = 0x1p-1022;

inline const char *OpName(ArithmeticOp op)
{
    switch (op) {
    case ArithmeticOp::Add:
        return "add";
    case ArithmeticOp::Subtract:
        return "subtract";
    case ArithmeticOp::Multiply:
        return "multiply";
    case ArithmeticOp::Divide:
        return "divide";
    }
    return "?";
}

inline const char *FaultName(ArithmeticFault fault)
{
    switch (fault) {
    case ArithmeticFault::None:
        return "None";
    case ArithmeticFault::ZeroDivide:
        return "ZeroDivide";
    case ArithmeticFault::InvalidOp:
        return "InvalidOp";
    case ArithmeticFault::Overflow:
        return "Overflow";
    }
    return "?";
}

inline QString DescribeResult(const ArithmeticResult &result)
{
    if (result.fault != ArithmeticFault::None) {
        return QString::fromLatin1(FaultName(result.fault));
    }
    return DescribeDouble(result.value);
}

inline QString DescribeCase(ArithmeticOp op, double left, double right)
{
    return QStringLiteral("%1 %2, %3")
        .arg(QLatin1String(OpName(op)), DescribeDouble(left), DescribeDouble(right));
}

// The value is compared only where there is one: a fault carries no result.
inline bool SameResult(const ArithmeticResult &a, const ArithmeticResult &b)
{
    return a.fault == b.fault && (a.fault != ArithmeticFault::None || SameBits(a.value, b.value));
}

inline bool EnvironmentFlag(const char *name)
{
    const QByteArray value = qgetenv(name);
    return !value.isEmpty() && value != "0";
}

inline bool RunningUnderValgrind()
{
#ifdef QUANTARO_CAN_DETECT_VALGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// Why the x87 reference cannot be used here, or an empty string when it can.
// QUANTARO_NO_X87_ORACLE=1 turns it off; so does valgrind, whose emulated x87 rounds long double
// to 53 bits.
inline QString OracleUnavailableReason()
{
#ifndef QUANTARO_HAVE_X87_ORACLE
    return QStringLiteral("no x87 reference on this platform");
#else
    if (EnvironmentFlag("QUANTARO_NO_X87_ORACLE")) {
        return QStringLiteral("x87 reference disabled by QUANTARO_NO_X87_ORACLE");
    }
    if (RunningUnderValgrind()) {
        return QStringLiteral("valgrind emulates long double with 53 bits");
    }
    return {};
#endif
}

// The form of the engine that hands out its 64-bit intermediate: the same result as the plain
// form, and, where the x87 reference can be used, an intermediate that is the x87 unit's own
// long double before its rounding to a double. Returns the failure, or an empty string.
inline QString IntermediateFailure(ArithmeticOp op, double left, double right,
                                   const ArithmeticResult &plain)
{
    ExtendedIntermediate intermediate;
    const ArithmeticResult seen = ComputeExtended(op, left, right, intermediate);
    if (!SameResult(seen, plain)) {
        return QStringLiteral("%1: with its intermediate seen %2, without %3")
            .arg(DescribeCase(op, left, right), DescribeResult(seen), DescribeResult(plain));
    }
#ifdef QUANTARO_HAVE_X87_ORACLE
    const bool formed = std::isfinite(left) && std::isfinite(right) &&
                        !(op == ArithmeticOp::Divide && right == 0.0);
    if (OracleUnavailableReason().isEmpty() && formed) {
        const long double a = left;
        const long double b = right;
        const long double wide = op == ArithmeticOp::Add        ? a + b
                                 : op == ArithmeticOp::Subtract ? a - b
                                 : op == ArithmeticOp::Multiply ? a * b
                                                                : a / b;
        const long double magnitude =
            std::ldexp(static_cast<long double>(intermediate.significand), intermediate.exponent);
        const bool same = intermediate.known &&
                          (intermediate.negative ? -magnitude : magnitude) == wide &&
                          std::signbit(wide) == intermediate.negative;
        if (!same) {
            return QStringLiteral("%1: intermediate %2 %3 * 2^%4 (known %5), x87 %6")
                .arg(DescribeCase(op, left, right),
                     QLatin1String(intermediate.negative ? "-" : "+"))
                .arg(intermediate.significand)
                .arg(intermediate.exponent)
                .arg(intermediate.known)
                .arg(static_cast<double>(wide));
        }
    }
#endif
    return {};
}

// One row of a table of expected results: what the engine gives against what the row expects,
// and, where the x87 reference can be used, what it gives, so a wrong row cannot pass unseen.
// Returns the failure, or an empty string.
inline QString KnownResultFailure(ArithmeticOp op, double left, double right,
                                  const ArithmeticResult &wanted)
{
    const ArithmeticResult result = ComputeExtended(op, left, right);
    if (!SameResult(result, wanted)) {
        return QStringLiteral("%1: got %2, expected %3")
            .arg(DescribeCase(op, left, right), DescribeResult(result), DescribeResult(wanted));
    }
    if (const QString failure = IntermediateFailure(op, left, right, result); !failure.isEmpty()) {
        return failure;
    }
#ifdef QUANTARO_HAVE_X87_ORACLE
    if (OracleUnavailableReason().isEmpty()) {
        const ArithmeticResult reference = ComputeExtendedX87(op, left, right);
        if (!SameResult(reference, wanted)) {
            return QStringLiteral("x87 reference gives %1, the table expects %2")
                .arg(DescribeResult(reference), DescribeResult(wanted));
        }
    }
#endif
    return {};
}

// A table of results: the operation, its operands, and the expected double or fault.
inline void AddResultColumns()
{
    QTest::addColumn<ArithmeticOp>("op");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("expected");
    QTest::addColumn<ArithmeticFault>("fault");
}

// Checks the engine against the current row of such a table.
inline void CheckResultRow()
{
    QFETCH(ArithmeticOp, op);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, expected);
    QFETCH(ArithmeticFault, fault);
    const QString failure = KnownResultFailure(op, left, right, {expected, fault});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Short names for the rows of such tables.
namespace rows {
inline constexpr auto add = ArithmeticOp::Add;
inline constexpr auto sub = ArithmeticOp::Subtract;
inline constexpr auto mul = ArithmeticOp::Multiply;
inline constexpr auto divide = ArithmeticOp::Divide; // "div" would meet std::div
inline constexpr auto none = ArithmeticFault::None;
inline constexpr auto zeroDivide = ArithmeticFault::ZeroDivide;
inline constexpr auto invalid = ArithmeticFault::InvalidOp;
inline constexpr auto overflow = ArithmeticFault::Overflow;
} // namespace rows

} // namespace quantaro::test

#define SKIP_WITHOUT_ORACLE()                                                                      \
    do {                                                                                           \
        const QString reason_ = quantaro::test::OracleUnavailableReason();                         \
        if (!reason_.isEmpty()) {                                                                  \
            QSKIP(qPrintable(reason_));                                                            \
        }                                                                                          \
    } while (false)
