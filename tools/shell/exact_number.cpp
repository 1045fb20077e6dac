/*
 * Turns doubles, 64-bit intermediates and the unrounded result of one operation into a ratio of
 * integers times a power of two, then writes that ratio as text. Each way in splits its input into
 * sign, significand and exponent and ends in Reduce, which gives a nonzero value one single form;
 * equality depends on that. Exact and Significant share DecimalDigits, which works in integers
 * alone, so rounding happens only where Significant cuts the digits. The two hex writers work from
 * the value itself and build no ExactNumber.
 */
#include "shell/exact_number.h"

#include <bit>
#include <charconv>
#include <numeric>
#include <system_error>
#include <utility>

namespace quantaro::shell {

namespace {

// A finite double as sign * significand * 2^exponent.
struct Binary
{
    bool negative = false;
    // Below 2^53, with the implicit leading bit already put in for a normal number.
    std::uint64_t significand = 0;
    // From -1074 to 971 for a finite double.
    int exponent = 0;
    // When false, significand and exponent keep their zeros and mean nothing.
    bool finite = true;
};

Binary Unpack(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    Binary binary;
    binary.negative = (bits >> 63) != 0;
    if (field == 0x7ff) {
        binary.finite = false;
    } else if (field == 0) {
        // Zero and subnormals have no implicit bit and share the lowest exponent, so the smallest
        // subnormal is 1 * 2^-1074.
        binary.significand = fraction;
        binary.exponent = -1074;
    } else {
        binary.significand = fraction | (std::uint64_t{1} << 52);
        // The bias is 1023, and 52 more makes the significand an integer: 1.0 has field 1023 and
        // becomes 2^52 * 2^-52.
        binary.exponent = field - 1075;
    }
    return binary;
}

// Divides out fives and counts them: 125 gives power 3 and true, 15 stops at 3 and gives false, 1
// gives power 0 and true. The value must not be zero, which would divide by five forever.
bool IsPowerOfFive(std::uint64_t value, int &power)
{
    power = 0;
    while (value % 5 == 0) {
        value /= 5;
        ++power;
    }
    return value == 1;
}

std::string Signed(bool negative, std::string text)
{
    return negative ? '-' + text : text;
}

// At least two digits, as printf writes them: -5 gives "e-05" and 123 gives "e+123".
std::string TwoDigitExponent(int exponent)
{
    std::string text = std::to_string(exponent < 0 ? -exponent : exponent);
    if (text.size() < 2) {
        text.insert(0, 1, '0');
    }
    return (exponent < 0 ? "e-" : "e+") + text;
}

// Digits with the decimal point `fractionDigits` places from the right, without trailing zeros
// after the point.
std::string PlacePoint(std::string digits, int fractionDigits)
{
    if (fractionDigits <= 0) {
        return digits + std::string(static_cast<std::size_t>(-fractionDigits), '0');
    }
    const auto places = static_cast<std::size_t>(fractionDigits);
    if (digits.size() <= places) {
        // Pads so that one digit is left before the point: "5" with 3 places becomes "0005", then
        // "0.005".
        digits.insert(0, places - digits.size() + 1, '0');
    }
    digits.insert(digits.size() - places, 1, '.');
    // The point itself stops this loop, so zeros of the integer part are never removed.
    while (digits.back() == '0') {
        digits.pop_back();
    }
    if (digits.back() == '.') {
        digits.pop_back();
    }
    return digits;
}

} // namespace

// Moves every factor of two into the exponent: 12 * 2^0 becomes 3 * 2^2. Odd factors shared by
// numerator and denominator are not looked for, so a caller that sets a denominator must divide
// them out first, as OfOperation does.
void ExactNumber::Reduce()
{
    if (numerator_.IsZero()) {
        // Zero gets a fixed denominator and exponent but keeps its sign, which Significant shows
        // as "-0".
        denominator_ = 1;
        exponent_ = 0;
        return;
    }
    const int zeros = numerator_.TrailingZeroBits();
    numerator_.ShiftRight(zeros);
    exponent_ += zeros;
    const int denominatorZeros = std::countr_zero(denominator_);
    denominator_ >>= denominatorZeros;
    exponent_ -= denominatorZeros;
}

ExactNumber ExactNumber::OfBinary(bool negative, std::uint64_t significand, int exponent)
{
    ExactNumber number;
    number.negative_ = negative;
    number.numerator_ = BigUnsigned(significand);
    number.exponent_ = exponent;
    number.Reduce();
    return number;
}

// The value must be finite: the finite flag is not read here, and an infinity or NaN would come
// out as zero.
ExactNumber ExactNumber::OfDouble(double value)
{
    const Binary binary = Unpack(value);
    return OfBinary(binary.negative, binary.significand, binary.exponent);
}

ExactNumber ExactNumber::OfExtended(const ExtendedIntermediate &value)
{
    return OfBinary(value.negative, value.significand, value.exponent);
}

std::optional<ExactNumber> ExactNumber::OfOperation(ArithmeticOp op, double left, double right)
{
    Binary a = Unpack(left);
    Binary b = Unpack(right);
    if (!a.finite || !b.finite) {
        return std::nullopt;
    }
    ExactNumber number;
    switch (op) {
    case ArithmeticOp::Subtract:
        // Subtraction is addition with the right sign turned, so one branch handles both.
        b.negative = !b.negative;
        [[fallthrough]];
    case ArithmeticOp::Add: {
        // Both on the scale of the smaller exponent, then a signed sum of two integers.
        const int exponent = std::min(a.exponent, b.exponent);
        // Shifting left loses nothing, whatever the gap between the exponents. For 0.5 + 3 the
        // common exponent is -53: x is 2^52, y is 3 * 2^51 shifted by 2, and the sum 7 * 2^52
        // reduces to 7 * 2^-1.
        BigUnsigned x(a.significand);
        x.ShiftLeft(a.exponent - exponent);
        BigUnsigned y(b.significand);
        y.ShiftLeft(b.exponent - exponent);
        if (a.negative == b.negative) {
            number.negative_ = a.negative;
            number.numerator_ = x + y;
        } else if (y < x) {
            // BigUnsigned subtracts only a smaller or equal number, so the larger magnitude goes
            // first and gives the sign. Equal magnitudes take the last branch and leave a zero,
            // whose sign operator== and Exact ignore.
            number.negative_ = a.negative;
            number.numerator_ = x - y;
        } else {
            number.negative_ = b.negative;
            number.numerator_ = y - x;
        }
        number.exponent_ = exponent;
        break;
    }
    case ArithmeticOp::Multiply:
        number.negative_ = a.negative != b.negative;
        // Two 53-bit significands can need 106 bits, too many for a 64-bit integer.
        number.numerator_ = BigUnsigned(a.significand) * BigUnsigned(b.significand);
        number.exponent_ = a.exponent + b.exponent;
        break;
    case ArithmeticOp::Divide: {
        if (b.significand == 0) {
            return std::nullopt;
        }
        number.negative_ = a.negative != b.negative;
        // Powers of two go to the exponent; what is left of the significands is odd.
        const int aZeros = a.significand == 0 ? 0 : std::countr_zero(a.significand);
        // The divisor is known to be nonzero here. A zero dividend needs the guard above because
        // its count would be 64, and shifting a 64-bit value by 64 is undefined.
        const int bZeros = std::countr_zero(b.significand);
        const std::uint64_t top = a.significand >> aZeros;
        const std::uint64_t bottom = b.significand >> bZeros;
        // Makes the two sides prime to each other: 15 / 9 has common factor 3 and is kept as 5 /
        // 3. A zero dividend takes the whole divisor as the factor, which leaves 0 / 1.
        const std::uint64_t common = top == 0 ? bottom : std::gcd(top, bottom);
        number.numerator_ = BigUnsigned(top / common);
        number.denominator_ = bottom / common;
        number.exponent_ = a.exponent + aZeros - b.exponent - bZeros;
        break;
    }
    }
    number.Reduce();
    return number;
}

bool operator==(const ExactNumber &a, const ExactNumber &b)
{
    if (a.numerator_.IsZero() || b.numerator_.IsZero()) {
        // Zeros are equal whatever their signs.
        return a.numerator_.IsZero() && b.numerator_.IsZero();
    }
    return a.negative_ == b.negative_ && a.numerator_ == b.numerator_ &&
           a.denominator_ == b.denominator_ && a.exponent_ == b.exponent_;
}

namespace {

// The decimal digits of numerator * 2^exponent / 5^fives, and how many of them are after the
// point.
std::string DecimalDigits(BigUnsigned numerator, int exponent, int fives, int &fractionDigits)
{
    // n * 2^e / 5^j = n * 2^(e + j) / 10^j
    const int twos = exponent + fives;
    fractionDigits = fives;
    if (twos >= 0) {
        numerator.ShiftLeft(twos);
    } else {
        // Each missing two is made up by a five and one more decimal place: 3 * 2^-2 becomes 3 *
        // 25 = 75 with 2 places, which is 0.75.
        for (int i = 0; i < -twos; ++i) {
            numerator.MultiplyBy(5);
        }
        fractionDigits += -twos;
    }
    return numerator.Decimal();
}

} // namespace

std::string ExactNumber::Exact() const
{
    if (numerator_.IsZero()) {
        return "0";
    }
    int fives = 0;
    if (IsPowerOfFive(denominator_, fives)) {
        int fractionDigits = 0;
        std::string digits = DecimalDigits(numerator_, exponent_, fives, fractionDigits);
        const std::string decimal = PlacePoint(std::move(digits), fractionDigits);
        // The length is taken before the minus sign is added, here and for the fraction below.
        if (decimal.size() <= kExactLength) {
            return Signed(negative_, decimal);
        }
    }
    // The power of two is multiplied into one side. For 2^-100 the decimal needs 102 characters,
    // but 1 over the 31 digits of 2^100 needs only 33.
    BigUnsigned top = numerator_;
    BigUnsigned bottom(denominator_);
    (exponent_ >= 0 ? top : bottom).ShiftLeft(exponent_ >= 0 ? exponent_ : -exponent_);
    std::string fraction = top.Decimal();
    if (!bottom.IsOne()) {
        fraction += '/' + bottom.Decimal();
    }
    if (fraction.size() <= kExactLength) {
        return Signed(negative_, fraction);
    }
    // The last resort has no length limit. 3 * 2^-1074 ends here, since 2^1074 alone has 324
    // digits.
    std::string scaled = numerator_.Decimal();
    if (denominator_ != 1) {
        scaled += '/' + std::to_string(denominator_);
    }
    return Signed(negative_, scaled + "*2^" + std::to_string(exponent_));
}

std::string ExactNumber::Significant(int digits) const
{
    int fives = 0;
    if (numerator_.IsZero()) {
        return Signed(negative_, "0");
    }
    if (!IsPowerOfFive(denominator_, fives)) {
        return Exact(); // no finite decimal to round: not asked of a double or an intermediate
    }
    int fractionDigits = 0;
    const std::string all = DecimalDigits(numerator_, exponent_, fives, fractionDigits);
    // The power of ten of the first digit.
    int decimalExponent = static_cast<int>(all.size()) - 1 - fractionDigits;
    // digits must be at least 1, because the rounding below reads the last kept digit.
    const auto precision = static_cast<std::size_t>(digits);
    std::string kept = all.substr(0, precision);
    if (all.size() > precision) {
        const std::string rest = all.substr(precision);
        const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                       std::string::npos);
        const bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
        // The cut-off digits are all exact, so a tie is a real tie. To two digits, 0.125 keeps the
        // even "12", while 0.375 goes from "37" to "38".
        if (aboveHalf || (half && (kept.back() - '0') % 2 == 1)) {
            std::size_t i = kept.size();
            while (i > 0 && kept[i - 1] == '9') {
                kept[--i] = '0';
            }
            if (i == 0) {
                // Every kept digit was 9. 99.5 to two digits turns "99" into "00", then "10" with
                // the exponent raised from 1 to 2, and is written "1e+02".
                kept.insert(0, 1, '1');
                kept.pop_back();
                ++decimalExponent;
            } else {
                ++kept[i - 1];
            }
        }
    }
    while (kept.size() > 1 && kept.back() == '0') {
        kept.pop_back();
    }
    // The %g rule, tested after rounding because a carry can raise the exponent.
    if (decimalExponent < -4 || decimalExponent >= digits) {
        std::string text = kept.substr(0, 1);
        if (kept.size() > 1) {
            text += '.' + kept.substr(1);
        }
        return Signed(negative_, text + TwoDigitExponent(decimalExponent));
    }
    // The number of places may be negative: "3" with exponent 2 gives -2, and PlacePoint appends
    // two zeros for 300.
    return Signed(negative_, PlacePoint(kept, static_cast<int>(kept.size()) - 1 - decimalExponent));
}

std::string HexOfDouble(double value)
{
    char buffer[40];
    // The longest finite text, such as "-1.fffffffffffffp-1022", has 22 characters, so the buffer
    // cannot run out.
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::hex);
    std::string text(buffer, written.ptr);
    // to_chars writes no prefix, and "0x" belongs after a minus sign.
    text.insert(text[0] == '-' ? 1 : 0, "0x");
    return text;
}

std::string HexOfExtended(const ExtendedIntermediate &value)
{
    if (value.significand == 0) {
        return Signed(value.negative, "0x0p+0");
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "0x";
    text += kDigits[value.significand >> 60];
    std::string rest;
    for (int shift = 56; shift >= 0; shift -= 4) {
        rest += kDigits[(value.significand >> shift) & 0xf];
    }
    while (!rest.empty() && rest.back() == '0') {
        rest.pop_back();
    }
    if (!rest.empty()) {
        text += '.' + rest;
    }
    // The point stands after the top four bits, with 60 bits behind it. The value 1 as 2^63 *
    // 2^-63 is therefore "0x8p-3".
    const int exponent = value.exponent + 60;
    text += (exponent < 0 ? "p" : "p+") + std::to_string(exponent);
    return Signed(value.negative, text);
}

} // namespace quantaro::shell
