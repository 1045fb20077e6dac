#pragma once

// An unsigned integer of any size, with only what exact decimal writing of binary fractions
// needs: shifts, small multipliers and divisors, sums, differences and products.

#include <cstdint>
#include <string>
#include <vector>

namespace quantaro::shell {

class BigUnsigned
{
public:
    BigUnsigned() = default; // zero
    explicit BigUnsigned(std::uint64_t value);

    bool IsZero() const { return limbs_.empty(); }
    bool IsOne() const { return limbs_.size() == 1 && limbs_[0] == 1; }
    int TrailingZeroBits() const; // 0 for zero

    void ShiftLeft(int bits);
    void ShiftRight(int bits);
    void MultiplyBy(std::uint32_t factor);
    // Divides in place and gives the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor);

    friend BigUnsigned operator+(const BigUnsigned &a, const BigUnsigned &b);
    // a - b for a >= b.
    friend BigUnsigned operator-(const BigUnsigned &a, const BigUnsigned &b);
    friend BigUnsigned operator*(const BigUnsigned &a, const BigUnsigned &b);
    friend bool operator==(const BigUnsigned &a, const BigUnsigned &b) = default;
    friend bool operator<(const BigUnsigned &a, const BigUnsigned &b);

    // In decimal digits, "0" for zero.
    std::string Decimal() const;

private:
    void Trim();

    std::vector<std::uint32_t> limbs_; // lowest first, no zero limb on top
};

} // namespace quantaro::shell
