// The integer engine of the extended arithmetic: hand-picked results, the 128-bit helpers in
// both their native and portable forms, and a bit-for-bit comparison with the x87 unit over
// special values and several random distributions.
//
// Environment:
//   QUANTARO_VERIFY_PAIRS=N   pairs per operation and distribution in the random comparison
//                             (default 300000; use 10000000 or more for a long run, which
//                             also lifts Qt Test's five-minute watchdog)
//   QUANTARO_VERIFY_SEED=N    another seed for the random comparison (default fixed)
//   QUANTARO_NO_X87_ORACLE=1  skip everything that needs the x87 unit. Done automatically under
//                             valgrind, whose emulated x87 rounds long double to 53 bits.

#include "core/extended_arithmetic.h"
#include "core/wide_integer.h"
#include "reference/x87_arithmetic.h"

#include "support/bit_compare.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
// Defined only when the valgrind header exists, so the build does not depend on it.
// RunningUnderValgrind() then reports false, and QUANTARO_NO_X87_ORACLE has to be set by hand for
// a valgrind run.
#define QUANTARO_CAN_DETECT_VALGRIND 1
#endif

using quantaro::ArithmeticFault;
using quantaro::ArithmeticOp;
using quantaro::ArithmeticResult;
using quantaro::ComputeExtended;
using quantaro::test::DescribeDouble;
using quantaro::test::SameBits;
using quantaro::wide::QuotientRemainder;
using quantaro::wide::Uint128;

// Qt Test stores data columns and QFETCH values as metatypes, so these types must be declared
// before addColumn is used with them. The macro specialises a Qt template and has to stand at
// global scope, outside the namespace below.
Q_DECLARE_METATYPE(ArithmeticOp)
Q_DECLARE_METATYPE(ArithmeticFault)
Q_DECLARE_METATYPE(Uint128)

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMinSubnormal = 0x1p-1074;
// The 52 fraction bits are all ones and the leading digit is 0, so the value is 2^-1022 - 2^-1074.
// Adding kMinSubnormal gives exactly kMinNormal, which one row of knownResults_data relies on.
constexpr double kMaxSubnormal = 0x0.fffffffffffffp-1022;
constexpr double kMinNormal = 0x1p-1022;
// The leading significand bit of a normal double, which the storage format leaves out. The
// generators work with whole integers in [2^52, 2^53), so they OR this bit in and leave the
// exponent to Scaled().
constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << 52;
constexpr std::uint64_t kFractionMask = kImplicitBit - 1;
// This mask and the next reduce wrapped 64-bit products modulo 2^53 and 2^54, the moduli of the
// two midpoint constructions.
constexpr std::uint64_t kMask53 = (std::uint64_t{1} << 53) - 1;
constexpr std::uint64_t kMask54 = (std::uint64_t{1} << 54) - 1;

const char *OpName(ArithmeticOp op)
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
    // Reached only when op holds none of the listed values. Without a default label, compilers
    // that check switches can still point out a new enumerator here.
    return "?";
}

const char *FaultName(ArithmeticFault fault)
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

QString DescribeResult(const ArithmeticResult &result)
{
    if (result.fault != ArithmeticFault::None) {
        return QString::fromLatin1(FaultName(result.fault));
    }
    return DescribeDouble(result.value);
}

QString DescribeCase(ArithmeticOp op, double left, double right)
{
    return QStringLiteral("%1 %2, %3")
        .arg(QLatin1String(OpName(op)), DescribeDouble(left), DescribeDouble(right));
}

// The value is compared only where there is one: a fault carries no result.
bool SameResult(const ArithmeticResult &a, const ArithmeticResult &b)
{
    // Once the faults are known to be equal, testing one of them covers both. Table rows that
    // expect a fault can therefore carry 0.0 as a placeholder value.
    return a.fault == b.fault && (a.fault != ArithmeticFault::None || SameBits(a.value, b.value));
}

bool IsSubnormal(double value)
{
    return std::fpclassify(value) == FP_SUBNORMAL;
}

// An unset variable reads as empty and counts as off, as does exactly "0". Any other text turns
// the flag on, including "00" or "false".
bool EnvironmentFlag(const char *name)
{
    const QByteArray value = qgetenv(name);
    return !value.isEmpty() && value != "0";
}

// The text is parsed as a decimal number. An unset, empty or malformed variable gives the
// fallback, but a plain 0 is a valid number: as a pair count it makes the random comparison run no
// pairs at all.
std::uint64_t EnvironmentCount(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qgetenv(name).toULongLong(&ok);
    return ok ? value : fallback;
}

bool RunningUnderValgrind()
{
#ifdef QUANTARO_CAN_DETECT_VALGRIND
    // The macro yields 0 on real hardware and a positive number inside valgrind.
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// Why the x87 reference cannot be used here, or an empty string when it can.
QString OracleUnavailableReason()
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

// This has to be a macro because QSKIP returns from the function it is expanded in; inside a
// helper function it would leave only the helper and the test would carry on. The do/while wrapper
// makes it one statement. When the x87 reference is not compiled in, the reason is never empty, so
// the test body after it can be left out by the preprocessor.
#define SKIP_WITHOUT_ORACLE()                                                                      \
    do {                                                                                           \
        const QString reason_ = OracleUnavailableReason();                                         \
        if (!reason_.isEmpty()) {                                                                  \
            QSKIP(qPrintable(reason_));                                                            \
        }                                                                                          \
    } while (false)

#ifdef QUANTARO_HAVE_X87_ORACLE

// --- Random operands ------------------------------------------------------------------------

// SplitMix64: tiny, fast and the same sequence everywhere, unlike the <random> distributions.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // The state advances by an odd constant modulo 2^64, so it passes through all 64-bit values
    // before it repeats, and any seed works, 0 included. The shifts and multiplications only
    // scramble the output and never feed back into the state.
    std::uint64_t Next()
    {
        m_state += 0x9e3779b97f4a7c15u;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

    // Uniform enough for a test in [0, bound), bound > 0.
    std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }

    // Both ends are included: Between(-2, 2) asks Below for one of 4 + 1 = 5 values, 0 to 4, and
    // shifts it to -2 to 2. high must not be less than low, because the difference is converted to
    // unsigned; high == low - 1 would even make the bound zero.
    int Between(int low, int high)
    {
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low) + 1));
    }

    bool Coin() { return (Next() & 1) != 0; }

private:
    std::uint64_t m_state;
};

// Operands at the edges of the format, combined in all ordered pairs by
// specialValuesAgreeWithOracle. The powers 2^-537 and 2^537 meet at limits: 2^-537 squared is
// 2^-1074, the smallest subnormal, 2^537 squared overflows, and their product is 1. The array is
// const rather than constexpr because std::nextafter is not constexpr before C++23.
const std::array kSpecialValues = {
    0.0,
    -0.0,
    kMinSubnormal,
    -kMinSubnormal,
    kMaxSubnormal,
    -kMaxSubnormal,
    kMinNormal,
    -kMinNormal,
    DBL_MAX,
    -DBL_MAX,
    1.0,
    -1.0,
    std::nextafter(1.0, 0.0),
    -std::nextafter(1.0, 0.0),
    std::nextafter(1.0, 2.0),
    -std::nextafter(1.0, 2.0),
    0x1p1023,
    -0x1p1023,
    0x1p1022,
    -0x1p1022,
    0x1.fffffffffffffp1022,
    -0x1.fffffffffffffp1022,
    0x1p-1023,
    0x1p-537,
    0x1p537,
    0.5,
    2.0,
    3.0,
    kInf,
    -kInf,
    kNaN,
    -kNaN,
    std::bit_cast<double>(std::uint64_t{0x7ff0000000000001}), // signalling NaN
};

// The result may be infinite or a NaN, so this suits only distributions that accept such operands.
double SpecialValue(Random &rng)
{
    return kSpecialValues[rng.Below(kSpecialValues.size())];
}

// The significand must fit in 53 bits for the conversion to double to be exact. ldexp then rounds
// only if the result is subnormal, and gives infinity if it is too large. Callers that construct
// exact bit patterns must therefore keep the exponent within [-1074, 971], where a 53-bit integer
// is represented without loss.
double Scaled(std::uint64_t significand, int exponent)
{
    return std::ldexp(static_cast<double>(significand), exponent);
}

double WithRandomSign(double value, Random &rng)
{
    return rng.Coin() ? -value : value;
}

// A 53-bit significand, often with long runs of zeros or ones below the leading bit.
std::uint64_t RandomSignificand(Random &rng)
{
    // The random bits are drawn before the case is chosen. Half of the draws use them as they are;
    // the other half build the long runs that make carries travel through the whole significand
    // when a result is rounded.
    const std::uint64_t bits = rng.Next() & kFractionMask;
    switch (rng.Below(4)) {
    case 0:
        // A shift by k leaves k zeros under the leading bit; k = 52 gives exactly 2^52, a power of
        // two.
        return kImplicitBit | (bits >> rng.Between(0, 52));
    case 1:
        // Subtracting from the mask inverts the 52 bits, so the zeros become ones; k = 52 gives
        // 2^53 - 1, the largest significand.
        return kImplicitBit | (kFractionMask - (bits >> rng.Between(0, 52)));
    default:
        return kImplicitBit | bits;
    }
}

// A positive value in [2^top, 2^(top + 1)); rounded to a subnormal when top < -1022.
double RandomMagnitude(Random &rng, int top)
{
    // The leading bit of the significand has weight 2^52, so subtracting 52 from the exponent
    // moves it to 2^top. With top = 1023 the largest significand gives DBL_MAX, so no result is
    // infinite up to there.
    return Scaled(RandomSignificand(rng), top - 52);
}

// A few units in the last place away (which may step into the next binade).
double Nudge(double value, Random &rng)
{
    // The step lies in -4 to 4. A negative one wraps to a huge unsigned number, and the addition
    // below wraps back, which is an ordinary subtraction. It works on the bit pattern because
    // neighbouring doubles of one sign have neighbouring patterns; one step above DBL_MAX is
    // infinity.
    const auto step = static_cast<std::uint64_t>(rng.Between(0, 8)) - 4;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) + step);
}

// Finds x with odd * x = 1 modulo 2^64. The argument must be odd, since an even number has no such
// inverse. The number is its own inverse modulo 8, which gives the three correct bits to start
// from.
std::uint64_t InverseModPowerOfTwo(std::uint64_t odd)
{
    // Newton's iteration doubles the correct low bits each step: 3, 6, 12, 24, 48, 96.
    std::uint64_t inverse = odd;
    // Five steps pass 64 bits. Four would stop at 48, short of the 53 and 54 bits the midpoint
    // constructions use.
    for (int step = 0; step < 5; ++step) {
        // If odd * inverse is 1 + e, this step makes it 1 - e^2, so the error moves to twice as
        // many low zero bits. For odd = 3 the start is 3 * 3 = 1 + 8; the next inverse is 3 * (2 -
        // 9) = -21, and 3 * -21 = 1 - 64.
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}

// How far, in units of 2^-53 of the leading bit's weight times 2^-53, the exact result lies from
// a midpoint. Half a 64-bit unit is 2^41 of these, so most offsets make the 64-bit rounding land
// on the midpoint itself; the rest straddle that boundary.
std::int64_t MidpointOffset(Random &rng)
{
    // A 106-bit product loses its low 106 - 64 = 42 bits in the 64-bit rounding, so half of the
    // last kept unit is 2^41.
    constexpr std::int64_t kHalfExtendedUnit = std::int64_t{1} << 41;
    const std::int64_t sign = rng.Coin() ? -1 : 1;
    switch (rng.Below(5)) {
    case 0:
        // At or right next to the midpoint. Offset 0 is an exact tie for products.
        return rng.Between(-2, 2);
    case 1:
        // On either side of the point where the 64-bit rounding stops landing on the midpoint,
        // which is where an error of one unit in the engine would show.
        return sign * (kHalfExtendedUnit + rng.Between(-2, 2));
    case 2:
        // The bit length is drawn first, so small distances are as well represented as large ones.
        return sign * static_cast<std::int64_t>(rng.Below(std::uint64_t{1} << rng.Between(1, 42)));
    default:
        // Two of the five draws come here and spread evenly over [-2^42, 2^42), twice the critical
        // distance on both sides.
        return static_cast<std::int64_t>(rng.Below(std::uint64_t{1} << 43)) - 2 * kHalfExtendedUnit;
    }
}

// The weight of the leading bit of a constructed result: mostly ordinary, some near overflow,
// some in or near the subnormal range.
int ResultTop(Random &rng)
{
    // One draw in eight aims at overflow and one in eight at the subnormal range. Below -1022 a
    // result keeps fewer than 53 bits, so a midpoint built for 53 bits is then cut at a different
    // place and exercises the subnormal rounding instead.
    switch (rng.Below(8)) {
    case 0:
        return rng.Between(1018, 1023);
    case 1:
        return rng.Between(-1080, -1015);
    default:
        return rng.Between(-1000, 1000);
    }
}

std::pair<double, double> RandomBitsPair(Random &rng)
{
    // One operand in eight is a special value; the rest are raw bit patterns and may be NaNs,
    // infinities or subnormals. Two random exponents are usually far apart, so a sum mostly
    // returns the larger operand. The other distributions exist to reach the cases this one rarely
    // hits.
    const auto pick = [&rng] {
        return rng.Below(8) == 0 ? SpecialValue(rng) : std::bit_cast<double>(rng.Next());
    };
    const double left = pick();
    return {left, pick()};
}

// Two operands that are nearly equal in magnitude, so that a sum or difference loses many leading
// bits and the engine has to normalise what remains. Multiplication and division get the same
// pairs, which puts quotients close to 1 or -1.
std::pair<double, double> CancellationPair(ArithmeticOp op, Random &rng)
{
    const int top = rng.Below(16) == 0 ? rng.Between(-1074, 1023) : rng.Between(-1000, 1000);
    const double left = WithRandomSign(RandomMagnitude(rng, top), rng);
    // The distance is below 2^k units with k from 0 to 40. For k = 0 it is 0, so exact
    // cancellation to zero is among the cases.
    const auto step = rng.Below(std::uint64_t{1} << rng.Between(0, 40));
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(left);
    // Working on the pattern moves the magnitude for either sign, since the sign is the top bit.
    // With a tiny left value the subtraction can borrow through the sign bit and give an unrelated
    // pattern, which is still a usable operand for the comparison.
    double right = std::bit_cast<double>(rng.Coin() ? bits + step : bits - step);
    // Addition cancels with opposite signs and subtraction with equal ones; the other two
    // operations take either. With left = 1.0 and one unit up, addition gets 1.0 and -(1 + 2^-52),
    // whose sum is -2^-52.
    if (op == ArithmeticOp::Add || (op != ArithmeticOp::Subtract && rng.Coin())) {
        right = -right; // nearly x + (-x)
    }
    return {left, right};
}

// Operands whose result falls around 2^1024, on both sides of the overflow boundary.
// Multiplication and division choose signs independently at the end; addition and subtraction
// return early because their signs must match up.
std::pair<double, double> NearOverflowPair(ArithmeticOp op, Random &rng)
{
    double left = 0.0;
    double right = 0.0;
    switch (op) {
    case ArithmeticOp::Multiply: {
        const int topLeft = rng.Between(0, 1023);
        left = RandomMagnitude(rng, topLeft);
        // In one case of four the partner is computed from DBL_MAX, so the product ends within a
        // few units of the limit. Otherwise the leading weights add up to 1023 or 1022, and as two
        // significands multiply to something in [1, 4), the product lies between 2^1022 and
        // 2^1025.
        right = rng.Below(4) == 0 ? Nudge(DBL_MAX / left, rng)
                                  : RandomMagnitude(rng, 1023 - topLeft - rng.Between(0, 1));
        if (rng.Coin()) {
            std::swap(left, right);
        }
        break;
    }
    case ArithmeticOp::Divide: {
        const int topLeft = rng.Between(0, 1023);
        left = RandomMagnitude(rng, topLeft);
        // The same idea for a quotient, whose leading weights differ by 1023 or 1024. The divisor
        // can be as small as about 2^-1024, so some divisors are subnormal. There is no swap here,
        // as exchanging the operands would turn a huge quotient into a tiny one.
        right = rng.Below(4) == 0 ? Nudge(left / DBL_MAX, rng)
                                  : RandomMagnitude(rng, topLeft - 1023 - rng.Between(0, 1));
        break;
    }
    case ArithmeticOp::Add:
    case ArithmeticOp::Subtract: {
        // Two large values, or a large one and about half its last unit.
        left = RandomMagnitude(rng, 1023);
        // The last unit of a value with top 1023 is 2^971 and half of it is 2^970, so tops from
        // 966 to 972 reach from well below the rounding boundary to above it.
        right = RandomMagnitude(rng, rng.Coin() ? 1023 : rng.Between(966, 972));
        if (op == ArithmeticOp::Subtract) {
            // Subtracting a negative value adds the magnitudes, so the subtraction heads for
            // overflow as well.
            right = -right;
        }
        if (rng.Coin()) {
            std::swap(left, right);
        }
        const bool negative = rng.Coin();
        // One sign is applied to both operands. Independent signs would turn about half of the
        // pairs into cancellations far from the limit.
        return {negative ? -left : left, negative ? -right : right};
    }
    }
    return {WithRandomSign(left, rng), WithRandomSign(right, rng)};
}

std::pair<double, double> SubnormalResultPair(ArithmeticOp op, Random &rng)
{
    // The leading weight wanted for the result, from below the smallest subnormal (2^-1074) to
    // just above the smallest normal (2^-1022), so that results vanish, lose bits or stay normal.
    const int top = rng.Between(-1080, -1021);
    switch (op) {
    case ArithmeticOp::Multiply: {
        // The limits keep both factors between 2^-1074 and the top binade. For top = -1040 the
        // left weight runs from -1074 to 34, and the right one, top - topLeft, from 34 down to
        // -1074.
        const int topLeft = rng.Between(std::max(-1074, top - 1023), std::min(1023, top + 1074));
        // A braced list is evaluated from left to right, so the random draws happen in a fixed
        // order and one seed gives the same pairs with any compiler.
        return {WithRandomSign(RandomMagnitude(rng, topLeft), rng),
                WithRandomSign(RandomMagnitude(rng, top - topLeft), rng)};
    }
    case ArithmeticOp::Divide: {
        // The divisor's weight is topLeft - top, so the upper limit keeps it at 1023 or below: for
        // top = -1040, topLeft ends at -17 and the divisor at 1023.
        const int topLeft = rng.Between(-1074, top + 1023);
        return {WithRandomSign(RandomMagnitude(rng, topLeft), rng),
                WithRandomSign(RandomMagnitude(rng, topLeft - top), rng)};
    }
    case ArithmeticOp::Add:
    case ArithmeticOp::Subtract:
        break;
    }
    // Sums of tiny values are multiples of 2^-1074 and hence exact while they stay below 2^-1021.
    // These pairs mainly check signs, cancellation and the step between subnormal and normal; the
    // larger weights add some sums that must be rounded.
    const double left = RandomMagnitude(rng, rng.Between(-1074, -1019));
    const double right =
        rng.Coin() ? Nudge(left, rng) : RandomMagnitude(rng, rng.Between(-1074, -1019));
    return {WithRandomSign(left, rng), WithRandomSign(right, rng)};
}

// A product whose exact value lies within about half a 64-bit unit of a midpoint between two
// doubles. With significands A and B, the low 53 bits of A * B are A * B mod 2^53, so B is
// solved for from the wanted low bits (2^52, the midpoint, plus an offset) and A's inverse.
std::pair<double, double> MidpointProductPair(Random &rng)
{
    // Candidates are drawn until one has the required shape. The rejected ones still advance the
    // generator, but the sequence stays fixed for a given seed.
    for (;;) {
        // The lowest bit is set because only an odd number has an inverse modulo a power of two.
        const std::uint64_t a = kImplicitBit | (rng.Next() & kFractionMask) | 1;
        // A negative offset wraps as unsigned, which leaves the sum correct. Offsets stay within
        // 2^42 or so, far less than 2^52, so the wanted low bits remain inside [0, 2^53).
        const std::uint64_t lowBits =
            kImplicitBit + static_cast<std::uint64_t>(MidpointOffset(rng));
        // Multiplying this b by a gives lowBits modulo 2^53. The 64-bit products may wrap freely,
        // since only the low 53 bits matter.
        const std::uint64_t b = (lowBits * InverseModPowerOfTwo(a)) & kMask53;
        // The high word reaches 2^41 exactly when the product reaches 2^(64 + 41) = 2^105, meaning
        // 106 bits. In a 105-bit product the 53-bit rounding would discard only 52 bits and the
        // midpoint would sit one bit lower than the one constructed.
        if (b < kImplicitBit || quantaro::wide::Multiply(a, b).high < (std::uint64_t{1} << 41)) {
            continue; // a 106-bit product of two 53-bit significands is needed
        }
        // The leading bit of a * b has weight 2^105, so this exponent sum gives it the weight
        // 2^ResultTop.
        const int exponentSum = ResultTop(rng) - 105;
        // Both exponents are held within [-1074, 971] so that Scaled() is exact; a rounded factor
        // would lose the low bits just constructed. For a result top of 0 the sum is -105, the
        // left exponent runs from -1074 to 969 and the right one from 969 to -1074.
        const int exponentLeft =
            rng.Between(std::max(-1074, exponentSum - 971), std::min(971, exponentSum + 1074));
        return {WithRandomSign(Scaled(a, exponentLeft), rng),
                WithRandomSign(Scaled(b, exponentSum - exponentLeft), rng)};
    }
}

// A quotient A / B = N / 2^54 * (1 + R / (N * B)) with N odd and of 54 bits (a midpoint) and a
// small odd R: N solves N * B = -R mod 2^54, and A = (N * B + R) / 2^54.
std::pair<double, double> MidpointQuotientPair(Random &rng)
{
    using quantaro::wide::Add;
    using quantaro::wide::Subtract;
    for (;;) {
        const std::uint64_t b = kImplicitBit | (rng.Next() & kFractionMask) | 1;
        // Setting the low bit also works for negative values: -2 becomes -1. The offset is never
        // 0, so no quotient here is an exact tie. Its critical size depends on b: half a 64-bit
        // unit corresponds to b / 2^11, between 2^41 and 2^42, which is inside the range
        // MidpointOffset covers.
        const std::int64_t offset = MidpointOffset(rng) | 1;
        // Makes n * b + offset divisible by 2^54. As both factors are odd, n is odd too, and a
        // 54-bit odd number lies halfway between two 53-bit significands.
        const std::uint64_t n =
            ((0 - static_cast<std::uint64_t>(offset)) * InverseModPowerOfTwo(b)) & kMask54;
        // A value with fewer than 54 bits would not be a midpoint at the intended position. About
        // half of the candidates fail here.
        if (n < (std::uint64_t{1} << 53)) {
            continue;
        }
        // The product can have 107 bits, so it is formed in 128 bits. The offset is then added or
        // subtracted by magnitude, because the helper takes unsigned words.
        Uint128 scaled = quantaro::wide::Multiply(n, b);
        scaled = offset >= 0 ? Add(scaled, {0, static_cast<std::uint64_t>(offset)})
                             : Subtract(scaled, {0, static_cast<std::uint64_t>(-offset)});
        // A right shift by 54 across the two words: the high word supplies the bits from 10
        // upwards and the low word its top 10. The bits shifted out are zero by the choice of n,
        // so the division by 2^54 is exact.
        const std::uint64_t a = (scaled.high << 10) | (scaled.low >> 54);
        // a is close to b * n / 2^54 and so a little to a lot smaller than b; it has to keep 53
        // significant bits like b.
        if (a < kImplicitBit || a > kMask53) {
            continue;
        }
        // The leading bit of a / b has weight 2^-1, and the added 1 brings it to 2^ResultTop.
        const int exponentDifference = ResultTop(rng) + 1; // A / B lies in [1/2, 1)
        // Both exponents again stay within [-1074, 971]. For a difference of 1 the left one runs
        // from -1073 to 971 and the right one, one lower, from -1074 to 970.
        const int exponentLeft = rng.Between(std::max(-1074, exponentDifference - 1074),
                                             std::min(971, exponentDifference + 971));
        return {WithRandomSign(Scaled(a, exponentLeft), rng),
                WithRandomSign(Scaled(b, exponentLeft - exponentDifference), rng)};
    }
}

// A sum of a value and about half its last unit, give or take a little.
std::pair<double, double> MidpointSumPair(Random &rng)
{
    // With top at least -960 the smaller operand's exponent is at least -960 - 107 = -1067, so it
    // too is represented exactly.
    const int top = rng.Below(8) == 0 ? rng.Between(1015, 1023) : rng.Between(-960, 1000);
    const double left = Scaled(RandomSignificand(rng), top - 52);
    // Shift 0 aims at half a unit of left; -1 and 1 give about a quarter and a whole unit.
    const int shift = rng.Between(-1, 1);
    // For the operand just above half a unit, half a 64-bit unit of left equals a step of 2^41,
    // and for the one just below it about 2^42. Step sizes up to 2^45 therefore reach both sides
    // of the point where the first rounding lands on the midpoint.
    const std::uint64_t step =
        std::min(rng.Below(std::uint64_t{1} << rng.Between(0, 45)), kFractionMask);
    // Half a unit of `left` is 2^(top - 53). Either just above it or just below it.
    const double right = rng.Coin() ? Scaled(kImplicitBit + step, top - 105 + shift)
                                    : Scaled(kMask53 - step, top - 106 + shift);
    // Signs are independent, so left is approached from above and from below. That covers addition
    // and subtraction alike, which is why the operation is not a parameter.
    return {WithRandomSign(left, rng), WithRandomSign(right, rng)};
}

std::pair<double, double> MidpointPair(ArithmeticOp op, Random &rng)
{
    switch (op) {
    case ArithmeticOp::Multiply:
        return MidpointProductPair(rng);
    case ArithmeticOp::Divide:
        return MidpointQuotientPair(rng);
    case ArithmeticOp::Add:
    case ArithmeticOp::Subtract:
        break;
    }
    return MidpointSumPair(rng);
}

// The numeric values go into the seed of randomPairsAgreeWithOracle, so reordering the entries
// changes which operands a default run uses.
enum class Distribution
{
    RandomBits,
    Cancellation,
    NearOverflow,
    SubnormalResults,
    Midpoints
};

std::pair<double, double> MakePair(Distribution distribution, ArithmeticOp op, Random &rng)
{
    switch (distribution) {
    case Distribution::RandomBits:
        return RandomBitsPair(rng);
    case Distribution::Cancellation:
        return CancellationPair(op, rng);
    case Distribution::NearOverflow:
        return NearOverflowPair(op, rng);
    case Distribution::SubnormalResults:
        return SubnormalResultPair(op, rng);
    case Distribution::Midpoints:
        return MidpointPair(op, rng);
    }
    return {};
}

// --- Comparison with the x87 unit ---------------------------------------------------------------

// Single rounding, for counting the cases where the double rounding changes the result. With
// FLT_EVAL_METHOD == 0 (SSE2) each double operation is rounded exactly once.
constexpr bool kCanCountDoubleRounding = FLT_EVAL_METHOD == 0;

double SingleRounded(ArithmeticOp op, double left, double right)
{
    switch (op) {
    case ArithmeticOp::Add:
        return left + right;
    case ArithmeticOp::Subtract:
        return left - right;
    case ArithmeticOp::Multiply:
        return left * right;
    case ArithmeticOp::Divide:
        return left / right;
    }
    return 0.0;
}

// Only a statistic: it shows that a distribution really reaches cases where rounding to 64 and
// then 53 bits differs from rounding once. It never decides whether a test passes.
bool DoubleRoundingMatters(ArithmeticOp op, double left, double right,
                           const ArithmeticResult &reference)
{
    if (!kCanCountDoubleRounding) {
        return false;
    }
    const double single = SingleRounded(op, left, right);
    // An overflow carries no value to compare, so the case counts when a single rounding would
    // have stayed finite. DBL_MAX + DBL_MAX * 2^-54 is one: rounded once it gives DBL_MAX.
    if (reference.fault == ArithmeticFault::Overflow) {
        return !std::isinf(single);
    }
    // Zero divides and invalid operations involve no rounding and are not counted.
    return reference.fault == ArithmeticFault::None && !SameBits(single, reference.value);
}

// Runs the engine and the x87 reference on the same operands and gathers the outcome over many
// pairs. Callers read mismatches or examples afterwards; a disagreement does not stop the run.
struct Tally
{
    std::uint64_t pairs = 0;
    std::uint64_t mismatches = 0;
    std::uint64_t doubleRounding = 0;
    std::uint64_t subnormals = 0;
    std::uint64_t overflows = 0;
    QStringList examples;

    void Check(ArithmeticOp op, double left, double right)
    {
        const ArithmeticResult engine = ComputeExtended(op, left, right);
        const ArithmeticResult reference = quantaro::ComputeExtendedX87(op, left, right);
        ++pairs;
        if (!SameResult(engine, reference)) {
            ++mismatches;
            // Eight examples keep a failure message readable when an error affects thousands of
            // pairs. The mismatch counter still covers the rest, and the first mismatch is always
            // kept, so an empty list means full agreement.
            if (examples.size() < 8) {
                examples << QStringLiteral("%1: engine %2, x87 %3")
                                .arg(DescribeCase(op, left, right), DescribeResult(engine),
                                     DescribeResult(reference));
            }
        }
        // The statistics come from the reference, so they describe the operands and stay the same
        // if the engine goes wrong.
        overflows += reference.fault == ArithmeticFault::Overflow ? 1 : 0;
        subnormals += reference.fault == ArithmeticFault::None && IsSubnormal(reference.value);
        doubleRounding += DoubleRoundingMatters(op, left, right, reference) ? 1 : 0;
    }

    // The counts let a reader check that a distribution hits what it aims at. Double-rounding
    // cases print as n/a where they cannot be counted, since a 0 would look like a measurement.
    QString Summary() const
    {
        return QStringLiteral("%1 pairs, %2 mismatches, %3 double-rounding cases, %4 subnormal "
                              "results, %5 overflows")
            .arg(pairs)
            .arg(mismatches)
            .arg(kCanCountDoubleRounding ? QString::number(doubleRounding) : QStringLiteral("n/a"))
            .arg(subnormals)
            .arg(overflows);
    }
};

#endif // QUANTARO_HAVE_X87_ORACLE

// Both oracle comparisons loop over this list, so a new operation is compared with the reference
// only once it is added here.
constexpr std::array kAllOps = {ArithmeticOp::Add, ArithmeticOp::Subtract, ArithmeticOp::Multiply,
                                ArithmeticOp::Divide};

} // namespace

#ifdef QUANTARO_HAVE_X87_ORACLE
// Placed after the namespace closes because the macro needs global scope, and ahead of the
// addColumn call that uses the type.
Q_DECLARE_METATYPE(Distribution)
#endif

class ExtendedArithmeticTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and takes the rows for a slot from the one with the
    // same name and the suffix _data.
    void knownResults_data();
    void knownResults();
    void oracleHasSixtyFourBitSignificand();
    void wideMultiply_data();
    void wideMultiply();
    void wideDivide_data();
    void wideDivide();
    void widePortableMatchesNative();
    void specialValuesAgreeWithOracle();
    void randomPairsAgreeWithOracle_data();
    void randomPairsAgreeWithOracle();
};

// Values must be streamed in the order in which the columns are added. Where a fault is expected,
// the value column is ignored and holds 0.0. The rows serve twice: they test the engine and, where
// possible, are themselves tested by the x87 reference.
void ExtendedArithmeticTest::knownResults_data()
{
    QTest::addColumn<ArithmeticOp>("op");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("expected");
    QTest::addColumn<ArithmeticFault>("fault");

    constexpr auto add = ArithmeticOp::Add;
    constexpr auto sub = ArithmeticOp::Subtract;
    constexpr auto mul = ArithmeticOp::Multiply;
    constexpr auto div = ArithmeticOp::Divide;
    constexpr auto none = ArithmeticFault::None;
    constexpr auto zeroDivide = ArithmeticFault::ZeroDivide;
    constexpr auto invalid = ArithmeticFault::InvalidOp;
    constexpr auto overflow = ArithmeticFault::Overflow;

    // Double rounding: each of these differs from the singly rounded result.
    QTest::addRow("911 / 1e-5") << div << 911.0 << 1e-5 << 0x1.5b84d8p+26 << none;
    QTest::addRow("14.79 * 1e-5") << mul << 14.79 << 1e-5 << 0x1.362b3537f0316p-13 << none;
    QTest::addRow("1 + (2^-53 + 2^-64): ties at 64 bits, then at 53")
        << add << 1.0 << 0x1.0000000000800p-53 << 1.0 << none;
    // The exact sum lies 2^-64 below the midpoint 1 + 2^-52 + 2^-53, which is a tie at 64 bits and
    // goes up to the midpoint. That is a tie at 53 bits and goes to the even neighbour 1 + 2^-51.
    // A single rounding would give 1 + 2^-52.
    QTest::addRow("(1 + 2^-52) + (2^-53 - 2^-64): rounds up to the midpoint, then to even")
        << add << 0x1.0000000000001p0 << 0x1.ffcp-54 << 0x1.0000000000002p0 << none;
    // The factors multiply to 1.5 * (1 + 2^-33) * (1 - 2^-33) * 2^-1074. The first rounding drops
    // the 2^-66 and leaves 1.5 units, a tie between 1 and 2 units that goes to the even 2. A
    // single rounding would give 1 unit.
    QTest::addRow("1.5 * 2^-1074 * (1 - 2^-66): subnormal midpoint")
        << mul << 0x1.80000000cp-1000 << 0x1.ffffffffp-75 << 0x1p-1073 << none;
    // The sum is 2^1024 - 2^970 - 2^917. At 64 bits the last unit is 2^960, so the small term
    // disappears and leaves the midpoint between DBL_MAX and 2^1024, which ties to 2^1024.
    QTest::addRow("DBL_MAX + DBL_MAX * 2^-54: just under half a unit, overflows")
        << add << DBL_MAX << 0x1.fffffffffffffp969 << 0.0 << overflow;

    // Ordinary results.
    QTest::addRow("0.1 + 0.2") << add << 0.1 << 0.2 << 0x1.3333333333334p-2 << none;
    QTest::addRow("1 / 3") << div << 1.0 << 3.0 << 0x1.5555555555555p-2 << none;
    QTest::addRow("1 - 2^-53, exact") << sub << 1.0 << 0x1p-53 << 0x1.fffffffffffffp-1 << none;
    QTest::addRow("-3 * 7") << mul << -3.0 << 7.0 << -21.0 << none;

    // Overflow and its boundary.
    QTest::addRow("1e306 * 1000") << mul << 1e306 << 1000.0 << 0.0 << overflow;
    QTest::addRow("DBL_MAX + DBL_MAX") << add << DBL_MAX << DBL_MAX << 0.0 << overflow;
    QTest::addRow("-DBL_MAX - DBL_MAX") << sub << -DBL_MAX << DBL_MAX << 0.0 << overflow;
    QTest::addRow("DBL_MAX / 0.5") << div << DBL_MAX << 0.5 << 0.0 << overflow;
    QTest::addRow("DBL_MAX / min subnormal") << div << DBL_MAX << kMinSubnormal << 0.0 << overflow;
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
    // A product that underflows to zero keeps its sign.
    QTest::addRow("-1e-300 * 1e-300") << mul << -1e-300 << 1e-300 << -0.0 << none;
    QTest::addRow("1e-310 * 0.5") << mul << 1e-310 << 0.5 << 0x0.0093445b87316p-1022 << none;
    QTest::addRow("min subnormal * 0.5 ties to 0") << mul << kMinSubnormal << 0.5 << 0.0 << none;
    QTest::addRow("min subnormal * 0.75") << mul << kMinSubnormal << 0.75 << kMinSubnormal << none;
    QTest::addRow("3 * 2^-1074 * 0.5 ties to 2^-1073")
        << mul << 0x3p-1074 << 0.5 << 0x1p-1073 << none;
    QTest::addRow("(1 - 2^-53) * 2^-1022 rounds up to the smallest normal")
        << mul << 0x1.fffffffffffffp-1 << kMinNormal << kMinNormal << none;
    QTest::addRow("largest subnormal + min subnormal")
        << add << kMaxSubnormal << kMinSubnormal << kMinNormal << none;
    QTest::addRow("2^-1022 - (2^-1022 + 2^-1074)")
        << sub << kMinNormal << 0x1.0000000000001p-1022 << -kMinSubnormal << none;
    QTest::addRow("2^-1022 / 2") << div << kMinNormal << 2.0 << 0x1p-1023 << none;
    QTest::addRow("min subnormal / DBL_MAX") << div << kMinSubnormal << DBL_MAX << 0.0 << none;
    QTest::addRow("-min subnormal / DBL_MAX") << div << -kMinSubnormal << DBL_MAX << -0.0 << none;

    // Division by zero, checked before anything else except a NaN dividend.
    QTest::addRow("5 / 0") << div << 5.0 << 0.0 << 0.0 << zeroDivide;
    QTest::addRow("-5 / 0") << div << -5.0 << 0.0 << 0.0 << zeroDivide;
    QTest::addRow("5 / -0") << div << 5.0 << -0.0 << 0.0 << zeroDivide;
    QTest::addRow("min subnormal / 0") << div << kMinSubnormal << 0.0 << 0.0 << zeroDivide;
    // Plain IEEE division returns infinity here without complaint; this arithmetic reports
    // ZeroDivide for an infinite dividend as well.
    QTest::addRow("inf / 0") << div << kInf << 0.0 << 0.0 << zeroDivide;
    QTest::addRow("0 / 0") << div << 0.0 << 0.0 << 0.0 << invalid;
    QTest::addRow("-0 / -0") << div << -0.0 << -0.0 << 0.0 << invalid;
    QTest::addRow("NaN / 0") << div << kNaN << 0.0 << 0.0 << invalid;
    QTest::addRow("0 / NaN") << div << 0.0 << kNaN << 0.0 << invalid;
    QTest::addRow("0 / 5") << div << 0.0 << 5.0 << 0.0 << none;
    QTest::addRow("-0 / 5") << div << -0.0 << 5.0 << -0.0 << none;
    QTest::addRow("0 / -5") << div << 0.0 << -5.0 << -0.0 << none;

    // Signs of zeros.
    QTest::addRow("1 + -1") << add << 1.0 << -1.0 << 0.0 << none;
    QTest::addRow("-1 - -1") << sub << -1.0 << -1.0 << 0.0 << none;
    QTest::addRow("min subnormal - min subnormal")
        << sub << kMinSubnormal << kMinSubnormal << 0.0 << none;
    QTest::addRow("-0 + -0") << add << -0.0 << -0.0 << -0.0 << none;
    QTest::addRow("-0 - 0") << sub << -0.0 << 0.0 << -0.0 << none;
    QTest::addRow("0 - 0") << sub << 0.0 << 0.0 << 0.0 << none;
    QTest::addRow("-0 + 0") << add << -0.0 << 0.0 << 0.0 << none;
    QTest::addRow("0 - -0") << sub << 0.0 << -0.0 << 0.0 << none;
    QTest::addRow("-0 * 5") << mul << -0.0 << 5.0 << -0.0 << none;
    QTest::addRow("-0 * -5") << mul << -0.0 << -5.0 << 0.0 << none;
    QTest::addRow("0 * -0") << mul << 0.0 << -0.0 << -0.0 << none;
    QTest::addRow("-0 + 3") << add << -0.0 << 3.0 << 3.0 << none;
    QTest::addRow("-3 - 0") << sub << -3.0 << 0.0 << -3.0 << none;
    QTest::addRow("0 - min subnormal") << sub << 0.0 << kMinSubnormal << -kMinSubnormal << none;

    // Infinite and NaN operands.
    QTest::addRow("inf + 1") << add << kInf << 1.0 << kInf << none;
    QTest::addRow("-inf + DBL_MAX") << add << -kInf << DBL_MAX << -kInf << none;
    QTest::addRow("1 - inf") << sub << 1.0 << kInf << -kInf << none;
    QTest::addRow("inf - -inf") << sub << kInf << -kInf << kInf << none;
    QTest::addRow("inf - inf") << sub << kInf << kInf << 0.0 << invalid;
    QTest::addRow("inf + -inf") << add << kInf << -kInf << 0.0 << invalid;
    QTest::addRow("inf * 0") << mul << kInf << 0.0 << 0.0 << invalid;
    QTest::addRow("-0 * inf") << mul << -0.0 << kInf << 0.0 << invalid;
    QTest::addRow("-inf * 2") << mul << -kInf << 2.0 << -kInf << none;
    QTest::addRow("-inf * -min subnormal") << mul << -kInf << -kMinSubnormal << kInf << none;
    QTest::addRow("inf / 5") << div << kInf << 5.0 << kInf << none;
    QTest::addRow("inf / inf") << div << kInf << -kInf << 0.0 << invalid;
    QTest::addRow("5 / inf") << div << 5.0 << kInf << 0.0 << none;
    QTest::addRow("-5 / inf") << div << -5.0 << kInf << -0.0 << none;
    // A NaN operand is reported as InvalidOp, so a NaN is never expected as a value in this table.
    QTest::addRow("NaN + 1") << add << kNaN << 1.0 << 0.0 << invalid;
    QTest::addRow("1 * NaN") << mul << 1.0 << kNaN << 0.0 << invalid;
    QTest::addRow("inf - NaN") << sub << kInf << -kNaN << 0.0 << invalid;
}

void ExtendedArithmeticTest::knownResults()
{
    QFETCH(ArithmeticOp, op);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, expected);
    QFETCH(ArithmeticFault, fault);

    const ArithmeticResult wanted{expected, fault};
    const ArithmeticResult result = ComputeExtended(op, left, right);
    // QCOMPARE is not used for the value because it compares doubles approximately, and the table
    // depends on the last bit and on the sign of zero.
    if (!SameResult(result, wanted)) {
        QFAIL(qPrintable(QStringLiteral("%1: got %2, expected %3")
                             .arg(DescribeCase(op, left, right), DescribeResult(result),
                                  DescribeResult(wanted))));
    }
#ifdef QUANTARO_HAVE_X87_ORACLE
    // The table itself is checked against the reference where it can be.
    if (OracleUnavailableReason().isEmpty()) {
        const ArithmeticResult reference = quantaro::ComputeExtendedX87(op, left, right);
        if (!SameResult(reference, wanted)) {
            QFAIL(qPrintable(QStringLiteral("x87 reference gives %1, the table expects %2")
                                 .arg(DescribeResult(reference), DescribeResult(wanted))));
        }
    }
#endif
}

void ExtendedArithmeticTest::oracleHasSixtyFourBitSignificand()
{
    SKIP_WITHOUT_ORACLE();
#ifdef QUANTARO_HAVE_X87_ORACLE
    QCOMPARE(LDBL_MANT_DIG, 64);
    // At run time too: the precision control of the x87 unit could be set to 53 bits.
    volatile long double one = 1.0L;
    // At 1.0 the last bit of a 64-bit significand weighs 2^-63, so adding it must change the
    // value, while half of it is a tie that returns to 1.0. With 53 bits the first sum would also
    // be 1.0. volatile forces the additions to happen at run time, under the current precision
    // setting.
    volatile long double lastBit = 0x1p-63L;
    QVERIFY(one + lastBit != one);
    QVERIFY(one + lastBit / 2 == one);
#endif
}

void ExtendedArithmeticTest::wideMultiply_data()
{
    QTest::addColumn<quint64>("a");
    QTest::addColumn<quint64>("b");
    QTest::addColumn<Uint128>("product");

    constexpr quint64 kMax = ~quint64{0};
    QTest::addRow("zero") << quint64{0} << kMax << Uint128{0, 0};
    QTest::addRow("one") << quint64{1} << quint64{1} << Uint128{0, 1};
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1, which is a high word of 2^64 - 2 and a low word of 1.
    QTest::addRow("largest square") << kMax << kMax << Uint128{kMax - 1, 1};
    QTest::addRow("carry into the high word") << (quint64{1} << 63) << quint64{2} << Uint128{1, 0};
    QTest::addRow("32-bit halves")
        << quint64{0xffffffff} << quint64{0xffffffff} << Uint128{0, 0xfffffffe00000001};
    QTest::addRow("2^32 squared") << (quint64{1} << 32) << (quint64{1} << 32) << Uint128{1, 0};
    QTest::addRow("mixed digits") << quint64{0x123456789abcdef0} << quint64{0x0fedcba987654321}
                                  << Uint128{0x0121fa00ad77d742, 0x2236d88fe5618cf0};
}

void ExtendedArithmeticTest::wideMultiply()
{
    QFETCH(quint64, a);
    QFETCH(quint64, b);
    QFETCH(Uint128, product);

    QVERIFY(quantaro::wide::portable::Multiply(a, b) == product);
    // The operands are also exchanged, because code that works with half words can treat its two
    // arguments differently and miss a carry in one order only.
    QVERIFY(quantaro::wide::portable::Multiply(b, a) == product);
#ifdef __SIZEOF_INT128__
    QVERIFY(quantaro::wide::native::Multiply(a, b) == product);
#endif
}

// In these rows the high word of the numerator is smaller than the divisor, which is the condition
// for the quotient to fit in 64 bits.
void ExtendedArithmeticTest::wideDivide_data()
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
    // The numerator is 2^127 - 1 = 2^63 * (2^64 - 1) + (2^63 - 1), so both quotient and remainder
    // are as large as this divisor allows.
    QTest::addRow("largest quotient, divisor 2^63")
        << Uint128{kTop - 1, kMax} << kTop << kMax << kTop - 1;
    QTest::addRow("mixed digits") << Uint128{0x0123456789abcdef, 0xfedcba9876543210}
                                  << quint64{0x8000000000000001} << quint64{0x02468acf13579bdf}
                                  << quint64{0x7c962fc962fc9631};
}

void ExtendedArithmeticTest::wideDivide()
{
    QFETCH(Uint128, numerator);
    QFETCH(quint64, divisor);
    QFETCH(quint64, quotient);
    QFETCH(quint64, remainder);

    const QuotientRemainder portable = quantaro::wide::portable::Divide(numerator, divisor);
    // QCOMPARE needs the same type on both sides, and std::uint64_t and quint64 can be different
    // types of equal width. The braces convert and would reject a narrowing.
    QCOMPARE(quint64{portable.quotient}, quotient);
    QCOMPARE(quint64{portable.remainder}, remainder);
#ifdef __SIZEOF_INT128__
    const QuotientRemainder native = quantaro::wide::native::Divide(numerator, divisor);
    QCOMPARE(quint64{native.quotient}, quotient);
    QCOMPARE(quint64{native.remainder}, remainder);
#endif
}

// Random operands shaped like the engine's (divisors with the top bit set), and any others.
void ExtendedArithmeticTest::widePortableMatchesNative()
{
#ifndef __SIZEOF_INT128__
    QSKIP("no native 128-bit integers to compare with");
#else
    namespace portable = quantaro::wide::portable;
    namespace native = quantaro::wide::native;
    // A small generator of its own, since the Random class exists only in builds with the x87
    // reference. The state must not start at zero, because these shifts and XORs would then
    // produce zeros forever.
    std::uint64_t state = 0x2545f4914f6cdd1d;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 200000; ++i) {
        // The shift runs through 0 to 63, so a takes on all bit lengths, including very small
        // values.
        const std::uint64_t a = next() >> (i % 64);
        // Even rounds force the top bit, odd rounds leave the divisor as drawn.
        const std::uint64_t b = next() | (i % 2 == 0 ? std::uint64_t{1} << 63 : 0);
        QVERIFY(portable::Multiply(a, b) == native::Multiply(a, b));
        if (b == 0) {
            continue;
        }
        // Reducing modulo b makes the high word smaller than the divisor, so the quotient fits in
        // 64 bits. The native division would otherwise give a quotient that has to be cut off.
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

// Runs the complete cross product instead of a sample: 33 values give 1089 ordered pairs per
// operation. The order matters for subtraction and division.
void ExtendedArithmeticTest::specialValuesAgreeWithOracle()
{
    SKIP_WITHOUT_ORACLE();
#ifdef QUANTARO_HAVE_X87_ORACLE
    Tally tally;
    for (const ArithmeticOp op : kAllOps) {
        for (const double left : kSpecialValues) {
            for (const double right : kSpecialValues) {
                tally.Check(op, left, right);
            }
        }
    }
    // Printed on success too, so the log shows how many overflows and subnormal results were
    // covered.
    qInfo().noquote() << "special values:" << tally.Summary();
    if (tally.mismatches != 0) {
        QFAIL(qPrintable(tally.examples.join(QLatin1Char('\n'))));
    }
#endif
}

void ExtendedArithmeticTest::randomPairsAgreeWithOracle_data()
{
#ifdef QUANTARO_HAVE_X87_ORACLE
    QTest::addColumn<Distribution>("distribution");
    QTest::addRow("random bits") << Distribution::RandomBits;
    QTest::addRow("cancellation") << Distribution::Cancellation;
    QTest::addRow("near overflow") << Distribution::NearOverflow;
    QTest::addRow("subnormal results") << Distribution::SubnormalResults;
    QTest::addRow("near midpoints") << Distribution::Midpoints;
#endif
}

void ExtendedArithmeticTest::randomPairsAgreeWithOracle()
{
    SKIP_WITHOUT_ORACLE();
#ifdef QUANTARO_HAVE_X87_ORACLE
    QFETCH(Distribution, distribution);
    // The count applies to one operation in one distribution. With five distributions and four
    // operations the default adds up to 6 million pairs.
    const std::uint64_t count = EnvironmentCount("QUANTARO_VERIFY_PAIRS", 300000);
    const std::uint64_t seed = EnvironmentCount("QUANTARO_VERIFY_SEED", 0x51a7e2c0ffee);
    QStringList failures;
    for (const ArithmeticOp op : kAllOps) {
        // Each combination has its own generator, seeded from the distribution and the operation.
        // A single row can therefore be run alone and still see the same operands as in a full
        // run.
        Random rng(seed ^ (static_cast<std::uint64_t>(distribution) << 8) ^
                   static_cast<std::uint64_t>(op));
        Tally tally;
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto [left, right] = MakePair(distribution, op, rng);
            tally.Check(op, left, right);
        }
        qInfo().noquote() << QTest::currentDataTag() << OpName(op) << tally.Summary();
        // Failures are collected over the four operations before the test fails, so one broken
        // operation does not hide the results of the others.
        failures << tally.examples;
    }
    if (!failures.isEmpty()) {
        QFAIL(qPrintable(failures.join(QLatin1Char('\n'))));
    }
#endif
}

// Written out instead of using a Qt Test main macro because the timeout has to be in the
// environment before qExec starts the tests. A timeout the user has set takes precedence.
int main(int argc, char **argv)
{
    // A long verification run outlasts Qt Test's five-minute watchdog; lift it for such runs.
    if (qEnvironmentVariableIsSet("QUANTARO_VERIFY_PAIRS") &&
        !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        // The value is in milliseconds and amounts to 24 hours.
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    }
    QCoreApplication app(argc, argv);
    ExtendedArithmeticTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "extended_arithmetic_test.moc"
