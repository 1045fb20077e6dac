// The extended arithmetic in integers only: operands are unpacked into sign, exponent and a
// 64-bit significand, the exact result is formed with 128-bit integers (plus a sticky bit where
// bits fall off), rounded once to a 64-bit significand and once more to a double. No
// floating-point instruction is used, so the floating-point environment is never touched and
// every machine gives the same bits.

#include "core/extended_arithmetic.h"

#include "core/wide_integer.h"

#include <bit>
#include <cstdint>

namespace quantaro {
namespace {

using wide::Uint128;

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63; // half a unit of the word above
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << 52;
constexpr int kExponentFieldMax = 2047;
constexpr int kMinNormalExponent = -1022;
constexpr int kMaxExponent = 1023;
constexpr int kSubnormalUnitExponent = -1074; // the weight of a subnormal's lowest bit
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7ff} << 52;

enum class Kind
{
    Zero,
    Finite,
    Infinite,
    NaN
};

// A double taken apart. For Finite: value = significand * 2^exponent, significand's top bit set.
struct Operand
{
    Kind kind = Kind::Zero;
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

// The exact result of an operation, or enough of it to round correctly:
// value = (significand + below / 2^64) * 2^exponent, significand's top bit set. The top bit of
// `below` is the half-unit bit; any other set bit only says "something more is there".
struct ExactResult
{
    bool negative = false;
    std::uint64_t significand = 0;
    std::uint64_t below = 0;
    int exponent = 0;
};

// The result rounded to a 64-bit significand: value = significand * 2^exponent.
struct ExtendedValue
{
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

Operand Unpack(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    Operand operand;
    operand.negative = (bits & kSignBit) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & kFractionMask;
    if (field == kExponentFieldMax) {
        operand.kind = fraction == 0 ? Kind::Infinite : Kind::NaN;
        return operand;
    }
    if (field == 0) {
        if (fraction == 0) {
            operand.kind = Kind::Zero;
            return operand;
        }
        // Subnormal: value = fraction * 2^-1074; normalise so the top bit is set.
        const int shift = std::countl_zero(fraction);
        operand.kind = Kind::Finite;
        operand.significand = fraction << shift;
        operand.exponent = kSubnormalUnitExponent - shift;
        return operand;
    }
    // Normal: value = (2^52 + fraction) * 2^(field - 1075); shift the 53 bits to the top.
    operand.kind = Kind::Finite;
    operand.significand = (fraction | kImplicitBit) << 11;
    operand.exponent = field - 1075 - 11;
    return operand;
}

ExactResult FromOperand(const Operand &operand)
{
    return {operand.negative, operand.significand, 0, operand.exponent};
}

ArithmeticResult Fault(ArithmeticFault fault)
{
    return {0.0, fault};
}

// Where an operation's 64-bit intermediate goes: nowhere for the program's own arithmetic, so
// that it compiles to what it would be without this; into an ExtendedIntermediate for a reader
// who asked for it.
struct Unseen
{
    void operator()(bool, std::uint64_t, int) const {}
};
struct SeenInto
{
    ExtendedIntermediate &intermediate;
    void operator()(bool negative, std::uint64_t significand, int exponent) const
    {
        intermediate = {true, negative, significand, exponent};
    }
};

ArithmeticResult SignedZero(bool negative)
{
    return {std::bit_cast<double>(negative ? kSignBit : std::uint64_t{0}), ArithmeticFault::None};
}

ArithmeticResult SignedInfinity(bool negative)
{
    return {std::bit_cast<double>(kInfinityBits | (negative ? kSignBit : 0)),
            ArithmeticFault::None};
}

// First rounding: to 64 significant bits, nearest, ties to even. The exponent range of the
// extended format is wide enough that nothing can overflow or underflow here.
ExtendedValue RoundToExtended(const ExactResult &exact)
{
    const bool roundUp =
        exact.below > kHalf || (exact.below == kHalf && (exact.significand & 1) != 0);
    if (!roundUp) {
        return {exact.negative, exact.significand, exact.exponent};
    }
    if (exact.significand == ~std::uint64_t{0}) {
        return {exact.negative, kTopBit, exact.exponent + 1}; // carried into a new top bit
    }
    return {exact.negative, exact.significand + 1, exact.exponent};
}

// Drops the lowest `places` bits (at least 1) of value, rounding to nearest, ties to even.
std::uint64_t ShiftRightRoundingToEven(std::uint64_t value, int places)
{
    if (places > 64) {
        return 0; // value < 2^64 is below half a unit of the result
    }
    if (places == 64) {
        return value > kHalf ? 1 : 0; // exactly half ties to the even 0
    }
    const std::uint64_t kept = value >> places;
    const std::uint64_t dropped = value & ((std::uint64_t{1} << places) - 1);
    const std::uint64_t half = std::uint64_t{1} << (places - 1);
    const bool roundUp = dropped > half || (dropped == half && (kept & 1) != 0);
    return kept + (roundUp ? 1 : 0);
}

// Second rounding: to a double, nearest, ties to even, with gradual underflow.
ArithmeticResult RoundToDouble(const ExtendedValue &value)
{
    const int topExponent = value.exponent + 63; // the weight of the significand's top bit
    if (topExponent > kMaxExponent) {
        return Fault(ArithmeticFault::Overflow);
    }
    const std::uint64_t sign = value.negative ? kSignBit : 0;
    if (topExponent < kMinNormalExponent) {
        // Subnormal: keep only the bits down to 2^-1074. A carry out of the top lands on the
        // exponent field's lowest bit, which is exactly the smallest normal number.
        const int places = kSubnormalUnitExponent - value.exponent;
        const std::uint64_t fraction = ShiftRightRoundingToEven(value.significand, places);
        return {std::bit_cast<double>(sign | fraction), ArithmeticFault::None};
    }
    // Normal: 53 bits kept. The implicit bit of the rounded significand adds one to the
    // exponent field, and a carry out of it (significand == 2^53) adds one more.
    const std::uint64_t significand = ShiftRightRoundingToEven(value.significand, 11);
    const auto fieldBelow = static_cast<std::uint64_t>(topExponent + 1023 - 1);
    const std::uint64_t bits = (fieldBelow << 52) + significand;
    if ((bits >> 52) >= kExponentFieldMax) {
        return Fault(ArithmeticFault::Overflow);
    }
    return {std::bit_cast<double>(sign | bits), ArithmeticFault::None};
}

template <typename Seen> ArithmeticResult Round(const ExactResult &exact, const Seen &seen)
{
    const ExtendedValue extended = RoundToExtended(exact);
    seen(extended.negative, extended.significand, extended.exponent);
    return RoundToDouble(extended);
}

template <typename Seen> ArithmeticResult ExactZero(bool negative, const Seen &seen)
{
    seen(negative, 0, 0);
    return SignedZero(negative);
}

// The sum of two finite non-zero operands; no value when they cancel exactly.
// Inline: both forms of AddOperands (with the intermediate seen and without) call it, and the
// compiler would otherwise keep it out of line, costing the program's own sums a call each.
inline bool AddExact(const Operand &a, const Operand &b, ExactResult &sum)
{
    // The larger magnitude sets the scale and the sign of the result.
    const bool swap =
        b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand);
    const Operand &larger = swap ? b : a;
    const Operand &smaller = swap ? a : b;

    // Both significands placed with one spare bit on top for a carry and 63 zero bits below.
    // A double has 53 significant bits, so the smaller one stays exact while shifted by up to
    // 74 places; beyond that it lies wholly under the rounding position and a sticky bit is
    // enough (even when subtracting, where at most one bit cancels in that case).
    const Uint128 large{larger.significand >> 1, larger.significand << 63};
    const Uint128 small = wide::ShiftRightSticky(
        {smaller.significand >> 1, smaller.significand << 63}, larger.exponent - smaller.exponent);
    const Uint128 total = larger.negative == smaller.negative ? wide::Add(large, small)
                                                              : wide::Subtract(large, small);
    if (total == Uint128{}) {
        return false;
    }
    const int leadingZeros = wide::CountLeadingZeros(total);
    const Uint128 normalised = wide::ShiftLeft(total, leadingZeros);
    // large = larger.significand * 2^63, so total's units weigh 2^(larger.exponent - 63);
    // taking the high word as the significand scales by 2^64.
    sum = {larger.negative, normalised.high, normalised.low,
           larger.exponent - 63 - leadingZeros + 64};
    return true;
}

ExactResult MultiplyExact(const Operand &a, const Operand &b)
{
    // Two 64-bit significands with their top bits set: the product lies in [2^126, 2^128) and,
    // with 53 significant bits each, is held exactly.
    Uint128 product = wide::Multiply(a.significand, b.significand);
    int exponent = a.exponent + b.exponent + 64;
    if ((product.high & kTopBit) == 0) {
        product = wide::ShiftLeft(product, 1);
        exponent -= 1;
    }
    return {a.negative != b.negative, product.high, product.low, exponent};
}

ExactResult DivideExact(const Operand &a, const Operand &b)
{
    // The ratio of the significands lies in (1/2, 2). Scale the dividend so the quotient has
    // exactly 64 bits; the numerator's high word then stays below the divisor.
    Uint128 numerator;
    int exponent = a.exponent - b.exponent;
    if (a.significand >= b.significand) {
        numerator = {a.significand >> 1, a.significand << 63};
        exponent -= 63;
    } else {
        numerator = {a.significand, 0};
        exponent -= 64;
    }
    const wide::QuotientRemainder division = wide::Divide(numerator, b.significand);
    // Only the position of the remainder against half the divisor matters for rounding.
    const std::uint64_t remainder = division.remainder;
    const std::uint64_t rest = b.significand - remainder; // remainder < divisor, so no wrap
    std::uint64_t below = 0;
    if (remainder != 0) {
        below = remainder > rest ? (kHalf | 1) : remainder == rest ? kHalf : 1;
    }
    return {a.negative != b.negative, division.quotient, below, exponent};
}

template <typename Seen>
ArithmeticResult AddOperands(const Operand &a, const Operand &b, const Seen &seen)
{
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        if (a.kind == b.kind && a.negative != b.negative) {
            return Fault(ArithmeticFault::InvalidOp); // inf - inf
        }
        return SignedInfinity(a.kind == Kind::Infinite ? a.negative : b.negative);
    }
    if (a.kind == Kind::Zero && b.kind == Kind::Zero) {
        // only -0 + -0 is -0 when rounding to nearest
        return ExactZero(a.negative && b.negative, seen);
    }
    if (a.kind == Kind::Zero) {
        return Round(FromOperand(b), seen);
    }
    if (b.kind == Kind::Zero) {
        return Round(FromOperand(a), seen);
    }
    ExactResult sum;
    if (!AddExact(a, b, sum)) {
        return ExactZero(false, seen); // x + (-x) is +0 when rounding to nearest
    }
    return Round(sum, seen);
}

template <typename Seen>
ArithmeticResult MultiplyOperands(const Operand &a, const Operand &b, const Seen &seen)
{
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
            return Fault(ArithmeticFault::InvalidOp); // 0 * inf
        }
        return SignedInfinity(negative);
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
        return ExactZero(negative, seen);
    }
    return Round(MultiplyExact(a, b), seen);
}

// The divisor is not zero here.
template <typename Seen>
ArithmeticResult DivideOperands(const Operand &a, const Operand &b, const Seen &seen)
{
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::Infinite) {
        if (b.kind == Kind::Infinite) {
            return Fault(ArithmeticFault::InvalidOp); // inf / inf
        }
        return SignedInfinity(negative);
    }
    if (b.kind == Kind::Infinite || a.kind == Kind::Zero) {
        return ExactZero(negative, seen);
    }
    return Round(DivideExact(a, b), seen);
}

template <typename Seen>
ArithmeticResult Compute(ArithmeticOp op, double left, double right, const Seen &seen)
{
    const Operand a = Unpack(left);
    Operand b = Unpack(right);

    // A zero divisor is judged before anything else, except a NaN dividend, which is invalid.
    if (op == ArithmeticOp::Divide && b.kind == Kind::Zero && a.kind != Kind::NaN) {
        return Fault(a.kind == Kind::Zero ? ArithmeticFault::InvalidOp
                                          : ArithmeticFault::ZeroDivide);
    }
    if (a.kind == Kind::NaN || b.kind == Kind::NaN) {
        return Fault(ArithmeticFault::InvalidOp);
    }

    ArithmeticResult result;
    switch (op) {
    case ArithmeticOp::Subtract:
        // x - y is x + (-y) in every case, the signs of zeros included.
        b.negative = !b.negative;
        result = AddOperands(a, b, seen);
        break;
    case ArithmeticOp::Add:
        result = AddOperands(a, b, seen);
        break;
    case ArithmeticOp::Multiply:
        result = MultiplyOperands(a, b, seen);
        break;
    case ArithmeticOp::Divide:
        result = DivideOperands(a, b, seen);
        break;
    }
    // An infinity from an infinite operand is a plain result; Overflow comes only from rounding
    // finite operands, which RoundToDouble already reports.
    return result;
}

} // namespace

ArithmeticResult ComputeExtended(ArithmeticOp op, double left, double right)
{
    return Compute(op, left, right, Unseen{});
}

ArithmeticResult ComputeExtended(ArithmeticOp op, double left, double right,
                                 ExtendedIntermediate &intermediate)
{
    intermediate = {};
    return Compute(op, left, right, SeenInto{intermediate});
}

} // namespace quantaro
