"""Writes conversion_table.tsv: every unit pair of every category over many inputs, with the
expected output text and the bits of the expected double, computed by extended_reference.py.

Run from this folder: python3 make_conversion_table.py > conversion_table.tsv
The catalogue below is typed in again from the unit definitions, independently of the C++ data.
"""
import random
import struct
from fractions import Fraction

from extended_reference import Fault, compute, write_number

PI = 3.14159265359
CATALOGUE = [
    ("時間", [[], [("*", 60)], [("*", 60), ("*", 60)], [("*", 60), ("*", 60), ("*", 24)]],
             [[], [("/", 60)], [("/", 60), ("/", 60)], [("/", 60), ("/", 60), ("/", 24)]]),
    ("長さ", [[], [("*", 0.0254)], [("*", 0.3048)], [("*", 0.9144)], [("*", 1609.344)]],
             [[], [("/", 0.0254)], [("/", 0.3048)], [("/", 0.9144)], [("/", 1609.344)]]),
    ("重さ", [[], [("*", 0.45359237)], [("*", 0.028349523125)], [("*", 6.479891e-5)]],
             [[], [("/", 0.45359237)], [("/", 0.028349523125)], [("/", 6.479891e-5)]]),
    ("力", [[], [("*", 1e-5)], [("*", 9.80665)]], [[], [("/", 1e-5)], [("/", 9.80665)]]),
    ("応力", [[], [("*", 9806650)], [("*", 100000)], [("*", 133.32)], [("*", 101325)]],
             [[], [("/", 9806650)], [("/", 100000)], [("/", 133.32)], [("/", 101325)]]),
    ("エネルギー", [[], [("*", 1.60218e-19)], [("*", 1e-7)], [("*", 4.184)], [("*", 3600)]],
                  [[], [("/", 1.60218e-19)], [("/", 1e-7)], [("/", 4.184)], [("/", 3600)]]),
    ("温度", [[], [("+", 273.15)], [("-", 32), ("*", 5), ("/", 9), ("+", 273.15)]],
             [[], [("-", 273.15)], [("-", 273.15), ("*", 9), ("/", 5), ("+", 32)]]),
    ("磁場", [[], [("*", 1000), ("/", 4), ("/", PI)]], [[], [("/", 1000), ("*", 4), ("*", PI)]]),
    ("磁束", [[], [("*", 1e-8)]], [[], [("/", 1e-8)]]),
    ("磁束密度", [[], [("*", 1e-4)]], [[], [("/", 1e-4)]]),
    ("磁化", [[], [("*", 4e-4), ("*", PI)]], [[], [("/", 4e-4), ("/", PI)]]),
    ("磁化率", [[], [("*", 1.6e-6), ("*", PI), ("*", PI)]],
               [[], [("/", 1.6e-6), ("/", PI), ("/", PI)]]),
    ("透磁率", [[], [("*", 4e-7), ("*", PI)]], [[], [("/", 4e-7), ("/", PI)]]),
    ("照射線量", [[], [("*", 2.58e-4)]], [[], [("/", 2.58e-4)]]),
    ("吸収線量", [[], [("*", 0.01)]], [[], [("/", 0.01)]]),
    ("放射能", [[], [("*", 3.7e10)]], [[], [("/", 3.7e10)]]),
    ("線量当量", [[], [("*", 0.01)]], [[], [("/", 0.01)]]),
]

FIXED_INPUTS = ["1", "0", "-1", "2", "3", "7", "10", "0.1", "0.5", "1.50", "-40", "100", "212",
                "273.15", "86400", "1760", "760", "1e-5", "1E15", "123456.789", "1e100", "1e300",
                "1e303", "1e304", "1e306", "1e307", "1e308", "1.7976931348623157e308",
                "1e-300", "1e-310", "4.9e-324", "-0", "abc", "", " 12.5 ", "1e999"]


def read_number(text):
    """The point locale's reading of the inputs above: Fraction of the decimal, rounded once."""
    try:
        value = Fraction(text.strip())
    except (ValueError, ZeroDivisionError):
        return None
    try:
        result = value.numerator / value.denominator
    except OverflowError:
        return None
    if text.strip().startswith("-") and result == 0:
        return -0.0
    return result


def convert(category, source, target, text):
    """Returns ('text', output) or ('error', kind) for one page's single-flag conversion."""
    _, to_base, from_base = category
    if source == 0 and target == 0:
        return ("text", text, None)
    value = None
    steps = to_base[source] + (from_base[target] if target != 0 else [])
    for op, constant in steps:
        if value is None:
            value = read_number(text)
            if value is None:
                return ("error", "conversion", None)
        try:
            value = compute(op, value, float(constant))
        except Fault as fault:
            return ("error", str(fault), None)
    return ("real", write_number(value), value)


def main():
    rng = random.Random(20261216)
    inputs = list(FIXED_INPUTS)
    for _ in range(24):
        mantissa = rng.uniform(-10, 10)
        exponent = rng.choice([0, 0, 0, 1, 2, 3, -1, -2, -3, -7, 12, -12, 150, -150])
        inputs.append("%.*g" % (rng.choice([3, 6, 9, 12, 15, 17]), mantissa * 10.0 ** exponent))
    print("category\tfrom\tto\tinput\tkind\toutput\tbits")
    for index, category in enumerate(CATALOGUE):
        units = len(category[1])
        for source in range(units):
            for target in range(units):
                for text in inputs:
                    kind, output, value = convert(category, source, target, text)
                    bits = "" if value is None else "%016x" % struct.unpack("<Q", struct.pack("<d", value))[0]
                    print("\t".join([str(index), str(source), str(target), text, kind, output, bits]))


if __name__ == "__main__":
    main()
