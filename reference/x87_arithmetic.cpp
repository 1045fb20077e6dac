/*
 * Carries out one operation on two doubles in long double and narrows the result to double at the
 * end, reporting faults as values. Division by zero is settled beforehand; the other faults are
 * read off the narrowed result.
 */
#include "reference/x87_arithmetic.h"

#ifdef QUANTARO_HAVE_X87_ORACLE
#include <cfloat>
#include <cmath>

static_assert(LDBL_MANT_DIG == 64, "the x87 reference needs a 64-bit long double significand");

namespace quantaro {

ArithmeticResult ComputeExtendedX87(ArithmeticOp op, double left, double right)
{
    const bool finiteOperands = std::isfinite(left) && std::isfinite(right);
    // A NaN dividend skips this and ends as InvalidOp below.
    if (op == ArithmeticOp::Divide && right == 0.0 && !std::isnan(left)) {
        // Checked before dividing, so no flag is raised and nothing is left behind.
        return {0.0, left == 0.0 ? ArithmeticFault::InvalidOp : ArithmeticFault::ZeroDivide};
    }
    const long double a = left;
    const long double b = right;
    long double wide = 0.0L;
    switch (op) {
    case ArithmeticOp::Add:
        wide = a + b;
        break;
    case ArithmeticOp::Subtract:
        wide = a - b;
        break;
    case ArithmeticOp::Multiply:
        wide = a * b;
        break;
    case ArithmeticOp::Divide:
        wide = a / b;
        break;
    }
    // Overflow can first appear here: 1e308 * 10 fits a long double but narrows to infinity.
    const double result = static_cast<double>(wide);
    if (std::isnan(result)) {
        return {0.0, ArithmeticFault::InvalidOp};
    }
    // An infinity that came in as an operand is a result, not an overflow.
    if (std::isinf(result) && finiteOperands) {
        return {0.0, ArithmeticFault::Overflow};
    }
    return {result, ArithmeticFault::None};
}

} // namespace quantaro
#endif
