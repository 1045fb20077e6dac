// The integer engine of the extended arithmetic against the x87 unit, bit for bit: every pair of
// special values, then several random distributions built to reach the hard cases (midpoints,
// cancellation, overflow, subnormal results).
//
// Environment:
//   QUANTARO_VERIFY_PAIRS=N   pairs per operation and distribution in the random comparison
//                             (default 300000; use 10000000 or more for a long run, which
//                             also lifts Qt Test's five-minute watchdog)
//   QUANTARO_VERIFY_SEED=N    another seed for the random comparison (default fixed)
//   QUANTARO_NO_X87_ORACLE=1  skip everything that needs the x87 unit. Done automatically under
//                             valgrind, whose emulated x87 rounds long double to 53 bits.

#include "extended_arithmetic_support.h"

#include "core/wide_integer.h"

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

using quantaro::ArithmeticFault;
using quantaro::ArithmeticOp;
using quantaro::ArithmeticResult;
using quantaro::ComputeExtended;
using quantaro::wide::Uint128;
using namespace quantaro::test;

namespace {

constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << 52;
constexpr std::uint64_t kFractionMask = kImplicitBit - 1;
constexpr std::uint64_t kMask53 = (std::uint64_t{1} << 53) - 1;
constexpr std::uint64_t kMask54 = (std::uint64_t{1} << 54) - 1;

#ifdef QUANTARO_HAVE_X87_ORACLE

bool IsSubnormal(double value)
{
    return std::fpclassify(value) == FP_SUBNORMAL;
}

std::uint64_t EnvironmentCount(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qgetenv(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// --- Random operands ------------------------------------------------------------------------

// SplitMix64: tiny, fast and the same sequence everywhere, unlike the <random> distributions.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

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

    int Between(int low, int high)
    {
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low) + 1));
    }

    bool Coin() { return (Next() & 1) != 0; }

private:
    std::uint64_t m_state;
};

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

double SpecialValue(Random &rng)
{
    return kSpecialValues[rng.Below(kSpecialValues.size())];
}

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
    const std::uint64_t bits = rng.Next() & kFractionMask;
    switch (rng.Below(4)) {
    case 0:
        return kImplicitBit | (bits >> rng.Between(0, 52));
    case 1:
        return kImplicitBit | (kFractionMask - (bits >> rng.Between(0, 52)));
    default:
        return kImplicitBit | bits;
    }
}

// A positive value in [2^top, 2^(top + 1)); rounded to a subnormal when top < -1022.
double RandomMagnitude(Random &rng, int top)
{
    return Scaled(RandomSignificand(rng), top - 52);
}

// A few units in the last place away (which may step into the next binade).
double Nudge(double value, Random &rng)
{
    const auto step = static_cast<std::uint64_t>(rng.Between(0, 8)) - 4;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) + step);
}

std::uint64_t InverseModPowerOfTwo(std::uint64_t odd)
{
    // Newton's iteration doubles the correct low bits each step: 3, 6, 12, 24, 48, 96.
    std::uint64_t inverse = odd;
    for (int step = 0; step < 5; ++step) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}

// How far, in units of 2^-53 of the leading bit's weight times 2^-53, the exact result lies from
// a midpoint. Half a 64-bit unit is 2^41 of these, so most offsets make the 64-bit rounding land
// on the midpoint itself; the rest straddle that boundary.
std::int64_t MidpointOffset(Random &rng)
{
    constexpr std::int64_t kHalfExtendedUnit = std::int64_t{1} << 41;
    const std::int64_t sign = rng.Coin() ? -1 : 1;
    switch (rng.Below(5)) {
    case 0:
        return rng.Between(-2, 2);
    case 1:
        return sign * (kHalfExtendedUnit + rng.Between(-2, 2));
    case 2:
        return sign * static_cast<std::int64_t>(rng.Below(std::uint64_t{1} << rng.Between(1, 42)));
    default:
        return static_cast<std::int64_t>(rng.Below(std::uint64_t{1} << 43)) - 2 * kHalfExtendedUnit;
    }
}

// The weight of the leading bit of a constructed result: mostly ordinary, some near overflow,
// some in or near the subnormal range.
int ResultTop(Random &rng)
{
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
    const auto pick = [&rng] {
        return rng.Below(8) == 0 ? SpecialValue(rng) : std::bit_cast<double>(rng.Next());
    };
    const double left = pick();
    return {left, pick()};
}

std::pair<double, double> CancellationPair(ArithmeticOp op, Random &rng)
{
    const int top = rng.Below(16) == 0 ? rng.Between(-1074, 1023) : rng.Between(-1000, 1000);
    const double left = WithRandomSign(RandomMagnitude(rng, top), rng);
    const auto step = rng.Below(std::uint64_t{1} << rng.Between(0, 40));
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(left);
    double right = std::bit_cast<double>(rng.Coin() ? bits + step : bits - step);
    if (op == ArithmeticOp::Add || (op != ArithmeticOp::Subtract && rng.Coin())) {
        right = -right; // nearly x + (-x)
    }
    return {left, right};
}

std::pair<double, double> NearOverflowPair(ArithmeticOp op, Random &rng)
{
    double left = 0.0;
    double right = 0.0;
    switch (op) {
    case ArithmeticOp::Multiply: {
        const int topLeft = rng.Between(0, 1023);
        left = RandomMagnitude(rng, topLeft);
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
        right = rng.Below(4) == 0 ? Nudge(left / DBL_MAX, rng)
                                  : RandomMagnitude(rng, topLeft - 1023 - rng.Between(0, 1));
        break;
    }
    case ArithmeticOp::Add:
    case ArithmeticOp::Subtract: {
        // Two large values, or a large one and about half its last unit.
        left = RandomMagnitude(rng, 1023);
        right = RandomMagnitude(rng, rng.Coin() ? 1023 : rng.Between(966, 972));
        if (op == ArithmeticOp::Subtract) {
            right = -right;
        }
        if (rng.Coin()) {
            std::swap(left, right);
        }
        const bool negative = rng.Coin();
        return {negative ? -left : left, negative ? -right : right};
    }
    }
    return {WithRandomSign(left, rng), WithRandomSign(right, rng)};
}

std::pair<double, double> SubnormalResultPair(ArithmeticOp op, Random &rng)
{
    const int top = rng.Between(-1080, -1021);
    switch (op) {
    case ArithmeticOp::Multiply: {
        const int topLeft = rng.Between(std::max(-1074, top - 1023), std::min(1023, top + 1074));
        return {WithRandomSign(RandomMagnitude(rng, topLeft), rng),
                WithRandomSign(RandomMagnitude(rng, top - topLeft), rng)};
    }
    case ArithmeticOp::Divide: {
        const int topLeft = rng.Between(-1074, top + 1023);
        return {WithRandomSign(RandomMagnitude(rng, topLeft), rng),
                WithRandomSign(RandomMagnitude(rng, topLeft - top), rng)};
    }
    case ArithmeticOp::Add:
    case ArithmeticOp::Subtract:
        break;
    }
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
    for (;;) {
        const std::uint64_t a = kImplicitBit | (rng.Next() & kFractionMask) | 1;
        const std::uint64_t lowBits =
            kImplicitBit + static_cast<std::uint64_t>(MidpointOffset(rng));
        const std::uint64_t b = (lowBits * InverseModPowerOfTwo(a)) & kMask53;
        if (b < kImplicitBit || quantaro::wide::Multiply(a, b).high < (std::uint64_t{1} << 41)) {
            continue; // a 106-bit product of two 53-bit significands is needed
        }
        const int exponentSum = ResultTop(rng) - 105;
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
        const std::int64_t offset = MidpointOffset(rng) | 1;
        const std::uint64_t n =
            ((0 - static_cast<std::uint64_t>(offset)) * InverseModPowerOfTwo(b)) & kMask54;
        if (n < (std::uint64_t{1} << 53)) {
            continue;
        }
        Uint128 scaled = quantaro::wide::Multiply(n, b);
        scaled = offset >= 0 ? Add(scaled, {0, static_cast<std::uint64_t>(offset)})
                             : Subtract(scaled, {0, static_cast<std::uint64_t>(-offset)});
        const std::uint64_t a = (scaled.high << 10) | (scaled.low >> 54);
        if (a < kImplicitBit || a > kMask53) {
            continue;
        }
        const int exponentDifference = ResultTop(rng) + 1; // A / B lies in [1/2, 1)
        const int exponentLeft = rng.Between(std::max(-1074, exponentDifference - 1074),
                                             std::min(971, exponentDifference + 971));
        return {WithRandomSign(Scaled(a, exponentLeft), rng),
                WithRandomSign(Scaled(b, exponentLeft - exponentDifference), rng)};
    }
}

// A sum of a value and about half its last unit, give or take a little.
std::pair<double, double> MidpointSumPair(Random &rng)
{
    const int top = rng.Below(8) == 0 ? rng.Between(1015, 1023) : rng.Between(-960, 1000);
    const double left = Scaled(RandomSignificand(rng), top - 52);
    const int shift = rng.Between(-1, 1);
    const std::uint64_t step =
        std::min(rng.Below(std::uint64_t{1} << rng.Between(0, 45)), kFractionMask);
    // Half a unit of `left` is 2^(top - 53). Either just above it or just below it.
    const double right = rng.Coin() ? Scaled(kImplicitBit + step, top - 105 + shift)
                                    : Scaled(kMask53 - step, top - 106 + shift);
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

bool DoubleRoundingMatters(ArithmeticOp op, double left, double right,
                           const ArithmeticResult &reference)
{
    if (!kCanCountDoubleRounding) {
        return false;
    }
    const double single = SingleRounded(op, left, right);
    if (reference.fault == ArithmeticFault::Overflow) {
        return !std::isinf(single);
    }
    return reference.fault == ArithmeticFault::None && !SameBits(single, reference.value);
}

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
            if (examples.size() < 8) {
                examples << QStringLiteral("%1: engine %2, x87 %3")
                                .arg(DescribeCase(op, left, right), DescribeResult(engine),
                                     DescribeResult(reference));
            }
        }
        overflows += reference.fault == ArithmeticFault::Overflow ? 1 : 0;
        subnormals += reference.fault == ArithmeticFault::None && IsSubnormal(reference.value);
        doubleRounding += DoubleRoundingMatters(op, left, right, reference) ? 1 : 0;
    }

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

constexpr std::array kAllOps = {ArithmeticOp::Add, ArithmeticOp::Subtract, ArithmeticOp::Multiply,
                                ArithmeticOp::Divide};

#endif // QUANTARO_HAVE_X87_ORACLE

} // namespace

#ifdef QUANTARO_HAVE_X87_ORACLE
Q_DECLARE_METATYPE(Distribution)
#endif

class ExtendedArithmeticX87Test : public QObject
{
    Q_OBJECT

private slots:
    void oracleHasSixtyFourBitSignificand();
    void specialValuesAgreeWithOracle();
    void randomPairsAgreeWithOracle_data();
    void randomPairsAgreeWithOracle();
};

void ExtendedArithmeticX87Test::oracleHasSixtyFourBitSignificand()
{
    SKIP_WITHOUT_ORACLE();
#ifdef QUANTARO_HAVE_X87_ORACLE
    QCOMPARE(LDBL_MANT_DIG, 64);
    // At run time too: the precision control of the x87 unit could be set to 53 bits.
    volatile long double one = 1.0L;
    volatile long double lastBit = 0x1p-63L;
    QVERIFY(one + lastBit != one);
    QVERIFY(one + lastBit / 2 == one);
#endif
}

void ExtendedArithmeticX87Test::specialValuesAgreeWithOracle()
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
    qInfo().noquote() << "special values:" << tally.Summary();
    if (tally.mismatches != 0) {
        QFAIL(qPrintable(tally.examples.join(QLatin1Char('\n'))));
    }
#endif
}

void ExtendedArithmeticX87Test::randomPairsAgreeWithOracle_data()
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

void ExtendedArithmeticX87Test::randomPairsAgreeWithOracle()
{
    SKIP_WITHOUT_ORACLE();
#ifdef QUANTARO_HAVE_X87_ORACLE
    QFETCH(Distribution, distribution);
    const std::uint64_t count = EnvironmentCount("QUANTARO_VERIFY_PAIRS", 300000);
    const std::uint64_t seed = EnvironmentCount("QUANTARO_VERIFY_SEED", 0x51a7e2c0ffee);
    QStringList failures;
    for (const ArithmeticOp op : kAllOps) {
        Random rng(seed ^ (static_cast<std::uint64_t>(distribution) << 8) ^
                   static_cast<std::uint64_t>(op));
        Tally tally;
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto [left, right] = MakePair(distribution, op, rng);
            tally.Check(op, left, right);
        }
        qInfo().noquote() << QTest::currentDataTag() << OpName(op) << tally.Summary();
        failures << tally.examples;
    }
    if (!failures.isEmpty()) {
        QFAIL(qPrintable(failures.join(QLatin1Char('\n'))));
    }
#endif
}

int main(int argc, char **argv)
{
    // A long verification run outlasts Qt Test's five-minute watchdog; lift it for such runs.
    if (qEnvironmentVariableIsSet("QUANTARO_VERIFY_PAIRS") &&
        !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    }
    QCoreApplication app(argc, argv);
    ExtendedArithmeticX87Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "extended_arithmetic_x87_test.moc"
