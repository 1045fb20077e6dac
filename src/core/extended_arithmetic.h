#pragma once

// One arithmetic operation on two doubles, done the way every result of the program is made:
// the exact result is rounded to a 64-bit significand (nearest, ties to even) and that is
// rounded again to the nearest double (ties to even, gradual underflow). The double rounding
// is deliberate: it fixes the last bit of every result, so it must be reproduced exactly.
//
// Faults are reported as values, never through the floating-point environment, and nothing is
// left in that environment afterwards.

#include <cstdint>

namespace quantaro {

enum class ArithmeticOp
{
    Add,
    Subtract,
    Multiply,
    Divide
};

enum class ArithmeticFault
{
    None,
    ZeroDivide, // a non-zero finite value divided by zero
    InvalidOp,  // zero over zero, infinity minus infinity, zero times infinity, a NaN operand...
    Overflow,   // finite operands whose result, rounded to a double, reaches 2^1024
};

struct ArithmeticResult
{
    double value = 0.0; // meaningful only when fault is None
    ArithmeticFault fault = ArithmeticFault::None;
};

// The engine used by the program: integer arithmetic only, the same bits on every machine.
ArithmeticResult ComputeExtended(ArithmeticOp op, double left, double right);

// The value an operation rounded to a 64-bit significand, before its rounding to a double:
// significand * 2^exponent, the significand's top bit set, or a zero (significand 0). `known` is
// false where no such value was formed: an infinite operand, a zero divisor, an invalid operation.
struct ExtendedIntermediate
{
    bool known = false;
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

// ComputeExtended, the same result to the bit, also handing out the intermediate it rounded to a
// double: for a reader who wants to see both roundings of one operation.
ArithmeticResult ComputeExtended(ArithmeticOp op, double left, double right,
                                 ExtendedIntermediate &intermediate);

} // namespace quantaro
