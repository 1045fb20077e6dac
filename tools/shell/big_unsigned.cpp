/*
 * Does exact arithmetic on whole numbers of any size, held as 32-bit limbs with the lowest first.
 * Zero is the empty list and the top limb is never zero, so operations that can leave zeros on top
 * end in Trim, and comparison can rely on the limb count. Carries and partial products pass
 * through 64-bit integers. Shifts, MultiplyBy and DivideBy change the number in place, while the
 * operators build a new one; Decimal divides a copy down to zero to get its digits.
 */
#include "shell/big_unsigned.h"

#include <algorithm>
#include <bit>

namespace quantaro::shell {

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

void BigUnsigned::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

int BigUnsigned::TrailingZeroBits() const
{
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        if (limbs_[i] != 0) {
            // For 2^40 the limbs are {0, 256}, which gives 32 + 8 = 40.
            return static_cast<int>(i) * 32 + std::countr_zero(limbs_[i]);
        }
    }
    return 0;
}

void BigUnsigned::ShiftLeft(int bits)
{
    if (IsZero() || bits <= 0) {
        return;
    }
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    // Whole limbs of zeros go in at the low end. Shifting 3 by 33 first gives {0, 3}, then the
    // remaining one bit makes it {0, 6}.
    limbs_.insert(limbs_.begin(), whole, 0);
    // A part of 0 must skip the loop, since shifting a 32-bit limb by 32 - 0 is undefined.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::size_t i = whole; i < limbs_.size(); ++i) {
            const std::uint32_t limb = limbs_[i];
            limbs_[i] = (limb << part) | carry;
            carry = limb >> (32 - part);
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
}

// Rounds down: bits shifted out at the low end are lost.
void BigUnsigned::ShiftRight(int bits)
{
    if (bits <= 0) {
        return;
    }
    const auto whole = static_cast<std::size_t>(bits / 32);
    if (whole >= limbs_.size()) {
        limbs_.clear();
        return;
    }
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
    const int part = bits % 32;
    if (part != 0) {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t above = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
            limbs_[i] = (limbs_[i] >> part) | (above << (32 - part));
        }
    }
    Trim();
}

void BigUnsigned::MultiplyBy(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs_) {
        // Cannot overflow: the largest product plus the largest carry still fits in 64 bits.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // A factor of 0 leaves only zero limbs, which must go.
    Trim();
}

// Long division from the top limb down; the quotient replaces the number and the remainder is
// returned. The divisor must not be 0.
std::uint32_t BigUnsigned::DivideBy(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const std::uint64_t current = (remainder << 32) | limbs_[i];
        // The remainder carried down is below the divisor, so this quotient fits in one limb.
        limbs_[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
}

BigUnsigned operator+(const BigUnsigned &a, const BigUnsigned &b)
{
    BigUnsigned sum;
    const std::size_t size = std::max(a.limbs_.size(), b.limbs_.size());
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint64_t total = carry + (i < a.limbs_.size() ? a.limbs_[i] : 0) +
                                    (i < b.limbs_.size() ? b.limbs_[i] : 0);
        sum.limbs_.push_back(static_cast<std::uint32_t>(total));
        carry = total >> 32;
    }
    if (carry != 0) {
        sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    return sum;
}

// Needs a >= b, as a borrow out of the top limb has nowhere to go.
BigUnsigned operator-(const BigUnsigned &a, const BigUnsigned &b)
{
    BigUnsigned difference = a;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
        std::int64_t current = std::int64_t{difference.limbs_[i]} - borrow -
                               (i < b.limbs_.size() ? std::int64_t{b.limbs_[i]} : 0);
        borrow = current < 0 ? 1 : 0;
        // In 2^32 - 1, the low limb gives 0 - 1 = -1, and adding 2^32 makes it 0xFFFFFFFF; the top
        // limb then pays the borrow and is trimmed.
        current += borrow << 32;
        difference.limbs_[i] = static_cast<std::uint32_t>(current);
    }
    difference.Trim();
    return difference;
}

BigUnsigned operator*(const BigUnsigned &a, const BigUnsigned &b)
{
    BigUnsigned product;
    if (a.IsZero() || b.IsZero()) {
        return product;
    }
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // At its largest this sum is exactly 2^64 - 1.
            const std::uint64_t total =
                std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
            product.limbs_[i + j] = static_cast<std::uint32_t>(total);
            carry = total >> 32;
        }
        // Earlier rows have not reached this limb, so the carry is stored rather than added.
        product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.Trim();
    return product;
}

bool operator<(const BigUnsigned &a, const BigUnsigned &b)
{
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() < b.limbs_.size();
    }
    // With equal limb counts the highest differing limb decides, hence the reverse iterators.
    return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(),
                                        b.limbs_.rend());
}

std::string BigUnsigned::Decimal() const
{
    if (IsZero()) {
        return "0";
    }
    // Nine digits at a time, lowest group first.
    BigUnsigned rest = *this;
    std::string digits;
    while (!rest.IsZero()) {
        std::uint32_t group = rest.DivideBy(1000000000);
        // Each group yields all nine digits, as its inner zeros count: 1000000007 splits into
        // groups 7 and 1.
        for (int i = 0; i < 9; ++i) {
            digits.push_back(static_cast<char>('0' + group % 10));
            group /= 10;
        }
    }
    // Padding of the highest group now stands at the end, because the digits are still reversed.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace quantaro::shell
