#pragma once

// The numbers an explanation of a conversion shows, held exactly: doubles, the engine's 64-bit
// intermediates, and the exact result of one operation on two doubles, before any rounding. None
// of this takes part in a conversion: it only writes down what the engine did, in full.

#include "core/extended_arithmetic.h"
#include "shell/big_unsigned.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quantaro::shell {

// sign * numerator / denominator * 2^exponent, reduced: the numerator odd (or zero), the
// denominator odd and prime to it. A quotient of two doubles has a denominator below 2^53;
// everything else has 1.
class ExactNumber
{
public:
    static ExactNumber OfDouble(double value);                        // a finite double
    static ExactNumber OfExtended(const ExtendedIntermediate &value); // a known one
    // left op right, exactly; nothing for a zero divisor or an operand that is not finite.
    static std::optional<ExactNumber> OfOperation(ArithmeticOp op, double left, double right);

    friend bool operator==(const ExactNumber &a, const ExactNumber &b);

    // The value in the shortest of its exact forms that reads well: a decimal ("0.3048",
    // "-12.5") when it has one of at most kExactLength characters, else a fraction ("1/3"), else
    // the fraction times a power of two ("5/9*2^-60", "3*2^-1074").
    std::string Exact() const;
    // Rounded to `digits` significant digits (to nearest, ties to even) and written as C's
    // printf("%.*g") writes a number: "0.30480000000000002", "1.6021800000000001e-19".
    std::string Significant(int digits) const;

    static constexpr std::size_t kExactLength = 80;

private:
    // negative × significand × 2^exponent, reduced.
    static ExactNumber OfBinary(bool negative, std::uint64_t significand, int exponent);
    void Reduce();

    bool negative_ = false;
    BigUnsigned numerator_;
    std::uint64_t denominator_ = 1;
    int exponent_ = 0;
};

// A double in C's "%a" form: "0x1.8p+3", "-0x1.381d7dbf487fdp-2", "0x0p+0".
std::string HexOfDouble(double value);
// A 64-bit intermediate with all 64 bits in hexadecimal digits, its first digit the top four
// bits: "0xc.00000000000008p+0", "0x8p-3", "0x0p+0".
std::string HexOfExtended(const ExtendedIntermediate &value);

} // namespace quantaro::shell
