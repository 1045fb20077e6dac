#pragma once

// 128-bit unsigned helpers for the extended arithmetic: the full product of two 64-bit words and
// the division of a 128-bit number by a 64-bit word. Compilers that have `unsigned __int128` use
// it; the portable versions work on 32-bit halves and are always compiled, so they can be tested
// against the native ones. Defining QUANTARO_WIDE_INTEGER_PORTABLE selects them everywhere.

#include <bit>
#include <cstdint>

namespace quantaro::wide {

struct Uint128
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend constexpr bool operator==(const Uint128 &, const Uint128 &) = default;
};

struct QuotientRemainder
{
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

namespace portable {

// Schoolbook product of 32-bit halves; no partial sum can overflow 64 bits.
constexpr Uint128 Multiply(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t kHalfMask = 0xffffffffu;
    const std::uint64_t aLow = a & kHalfMask;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & kHalfMask;
    const std::uint64_t bHigh = b >> 32;

    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;

    // The middle column: at most 3 * (2^32 - 1), so it fits.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kHalfMask) + (highLow & kHalfMask);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & kHalfMask)};
}

// Restoring long division, one quotient bit per step. Requires numerator.high < divisor, so the
// quotient fits in 64 bits (and divisor != 0).
constexpr QuotientRemainder Divide(Uint128 numerator, std::uint64_t divisor)
{
    std::uint64_t remainder = numerator.high;
    std::uint64_t pending = numerator.low;
    std::uint64_t quotient = 0;
    for (int step = 0; step < 64; ++step) {
        // The shifted remainder is below 2 * divisor; its 65th bit is kept in `carry`.
        const bool carry = (remainder >> 63) != 0;
        remainder = (remainder << 1) | (pending >> 63);
        pending <<= 1;
        quotient <<= 1;
        if (carry || remainder >= divisor) {
            remainder -= divisor; // wraps back to the true difference when carry is set
            quotient |= 1;
        }
    }
    return {quotient, remainder};
}

} // namespace portable

#ifdef __SIZEOF_INT128__
namespace native {

__extension__ typedef unsigned __int128 NativeUint128;

constexpr Uint128 Multiply(std::uint64_t a, std::uint64_t b)
{
    const NativeUint128 product = static_cast<NativeUint128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

// Same precondition as the portable version: numerator.high < divisor.
constexpr QuotientRemainder Divide(Uint128 numerator, std::uint64_t divisor)
{
    const NativeUint128 wideNumerator =
        (static_cast<NativeUint128>(numerator.high) << 64) | numerator.low;
    return {static_cast<std::uint64_t>(wideNumerator / divisor),
            static_cast<std::uint64_t>(wideNumerator % divisor)};
}

} // namespace native
#endif

#if defined(__SIZEOF_INT128__) && !defined(QUANTARO_WIDE_INTEGER_PORTABLE)
using native::Divide;
using native::Multiply;
#else
using portable::Divide;
using portable::Multiply;
#endif

constexpr int CountLeadingZeros(Uint128 value)
{
    return value.high != 0 ? std::countl_zero(value.high) : 64 + std::countl_zero(value.low);
}

// Shift left by 0 to 127 places.
constexpr Uint128 ShiftLeft(Uint128 value, int places)
{
    if (places == 0) {
        return value;
    }
    if (places >= 64) {
        return {value.low << (places - 64), 0};
    }
    return {(value.high << places) | (value.low >> (64 - places)), value.low << places};
}

// Shift right by any number of places, OR-ing every bit shifted out into the lowest bit (a
// "sticky" bit), so the result still tells whether anything non-zero was dropped.
constexpr Uint128 ShiftRightSticky(Uint128 value, int places)
{
    if (places == 0) {
        return value;
    }
    if (places >= 128) {
        return {0, (value.high | value.low) != 0 ? 1u : 0u};
    }
    if (places >= 64) {
        const int inHigh = places - 64;
        const std::uint64_t lostFromHigh =
            inHigh == 0 ? 0 : value.high & ((std::uint64_t{1} << inHigh) - 1);
        const bool lost = value.low != 0 || lostFromHigh != 0;
        return {0, (value.high >> inHigh) | (lost ? 1u : 0u)};
    }
    const bool lost = (value.low & ((std::uint64_t{1} << places) - 1)) != 0;
    return {value.high >> places,
            (value.low >> places) | (value.high << (64 - places)) | (lost ? 1u : 0u)};
}

constexpr Uint128 Add(Uint128 a, Uint128 b)
{
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

// Requires a >= b.
constexpr Uint128 Subtract(Uint128 a, Uint128 b)
{
    return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

} // namespace quantaro::wide
