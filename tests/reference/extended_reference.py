"""An independent reference for the program's arithmetic and unit chains.

Every operation is done exactly with rationals, rounded to a 64-bit significand (nearest, ties to
even, unbounded exponent), then rounded to the nearest double by Python's correctly rounded
integer division. Nothing here shares code or floating-point hardware paths with the C++ engine.
"""
from fractions import Fraction
import math

DOUBLE_MAX = Fraction(2) ** 1024 - Fraction(2) ** (1024 - 53)


class Fault(Exception):
    pass


def round_to_64_bits(x: Fraction) -> Fraction:
    if x == 0:
        return x
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    # Scale so that 2^63 <= m < 2^64.
    while True:
        m = a / Fraction(2) ** (e - 63) if e >= 63 else a * Fraction(2) ** (63 - e)
        if m < 2 ** 63:
            e -= 1
        elif m >= 2 ** 64:
            e += 1
        else:
            break
    q, r = divmod(m.numerator, m.denominator)
    twice = 2 * r
    if twice > m.denominator or (twice == m.denominator and q % 2 == 1):
        q += 1
    scaled = Fraction(q) * (Fraction(2) ** (e - 63) if e >= 63 else Fraction(1, 2 ** (63 - e)))
    return sign * scaled


def to_double(x: Fraction) -> float:
    # Ties to even, subnormals included; overflow when the rounded magnitude reaches 2^1024.
    halfway = Fraction(2) ** 1024 - Fraction(2) ** (1024 - 54)
    if abs(x) >= halfway:
        raise Fault("overflow")
    return x.numerator / x.denominator


def compute(op: str, a: float, b: float) -> float:
    fa, fb = Fraction(a), Fraction(b)
    if op == "+":
        exact = fa + fb
    elif op == "-":
        exact = fa - fb
    elif op == "*":
        exact = fa * fb
    elif op == "/":
        if fb == 0:
            raise Fault("invalid" if fa == 0 else "zerodivide")
        exact = fa / fb
    else:
        raise ValueError(op)
    result = to_double(round_to_64_bits(exact))
    if result == 0:
        # Signed zero as IEEE 754 gives it under round to nearest.
        if exact == 0:
            if op in "*/":
                negative = (math.copysign(1, a) < 0) != (math.copysign(1, b) < 0)
            elif op == "+":
                negative = math.copysign(1, a) < 0 and math.copysign(1, b) < 0
            else:
                negative = math.copysign(1, a) < 0 and math.copysign(1, b) > 0
        else:
            negative = exact < 0
        return -0.0 if negative else 0.0
    return result


def write_number(x: float) -> str:
    if x == 0:
        return "0"
    return "%.15G" % x
