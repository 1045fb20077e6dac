#pragma once

#include "core/extended_arithmetic.h"

// The same rule computed by the x87 unit: (double)((long double)a OP (long double)b). It is exact
// only where long double has a 64-bit significand (x86 with GCC or Clang), so it is compiled
// there only and serves as the reference the integer engine is checked against.

#if defined(__x86_64__) || defined(__i386__)
#if defined(__GNUC__) || defined(__clang__)
#define QUANTARO_HAVE_X87_ORACLE 1
#endif
#endif

#ifdef QUANTARO_HAVE_X87_ORACLE
namespace quantaro {

ArithmeticResult ComputeExtendedX87(ArithmeticOp op, double left, double right);

} // namespace quantaro
#endif
