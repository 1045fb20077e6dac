"""Checks quantaro-convert --explain over every unit pair and input of conversion_table.tsv.

For each pair the program runs three times on the same values: plainly, with --explain, and with
--explain --format=tsv. The explanation must end each value with the plain run's line, byte for
byte, and report the same errors; and every step of its table must be what the independent
reference gives (extended_reference.py, rationals only; the chains typed in again in
make_conversion_table.py): the constant, the running value, the exact result, its rounding to a
64-bit significand and to a double, the marks of the roundings that changed the value, and the
window's text. Run under the C.UTF-8 locale, whose reading of the table's inputs the reference
imitates.

  python3 check_explanation.py [--table TSV] -- [EMULATOR...] PROGRAM
"""
import argparse
import os
import subprocess
import sys
from collections import OrderedDict
from decimal import Decimal, localcontext, ROUND_HALF_EVEN
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from extended_reference import Fault, round_to_64_bits, to_double, write_number  # noqa: E402
from make_conversion_table import CATALOGUE, read_number  # noqa: E402

COLUMNS = ["value", "stage", "step", "unit", "operation", "constant", "constant_double", "left",
           "exact", "extended", "extended_hex", "extended_rounded", "double", "double_hex",
           "double_rounded", "text", "error"]
OPERATIONS = {"+": lambda a, b: a + b, "-": lambda a, b: a - b, "*": lambda a, b: a * b,
              "/": lambda a, b: a / b}


def parse_exact(text):
    """An exact form of the explanation: "0.3048...", "p/q", "n*2^e" or "n/d*2^e"."""
    scale = Fraction(1)
    if "*2^" in text:
        text, power = text.split("*2^")
        scale = Fraction(2) ** int(power)
    if "/" in text:
        top, bottom = text.split("/")
        return Fraction(int(top), int(bottom)) * scale
    return Fraction(Decimal(text)) * scale


def parse_hex(text):
    """A hexadecimal floating form, "0x1.8p+3" or "-0xc.0000000000004ecp+0", exactly."""
    negative = text.startswith("-")
    digits, power = text.lstrip("-")[2:].split("p")
    whole, _, fraction = digits.partition(".")
    value = Fraction(int(whole + fraction, 16), 16 ** len(fraction)) * Fraction(2) ** int(power)
    return -value if negative else value


def significant(value, digits):
    """value rounded to so many significant digits, to nearest with ties to even."""
    if value == 0:
        return Decimal(0)
    with localcontext() as context:
        context.prec = 4000
        exact = Decimal(value.numerator) / Decimal(value.denominator)
        context.prec = digits
        context.rounding = ROUND_HALF_EVEN
        return +exact


def unescape(field):
    out, i = [], 0
    while i < len(field):
        if field[i] == "\\" and i + 1 < len(field):
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}[field[i + 1]])
            i += 2
        else:
            out.append(field[i])
            i += 1
    return "".join(out)


class Checker:
    def __init__(self, command):
        self.command = command
        self.failures = []
        self.values = 0
        self.steps = 0

    def run(self, arguments):
        environment = dict(os.environ)
        for name in ("LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE"):
            environment.pop(name, None)
        environment["LANG"] = "C.UTF-8"
        return subprocess.run(self.command + arguments, capture_output=True, env=environment,
                              check=False)

    def fail(self, where, message):
        if len(self.failures) < 40:
            self.failures.append("%s: %s" % (where, message))
        else:
            self.failures.append(None)

    def check_pair(self, names, category, source, target, inputs):
        words = ["--"] + names + inputs
        plain = self.run(words)
        text = self.run(["--explain"] + words)
        table = self.run(["--explain", "--format=tsv"] + words)
        where = "%s %s -> %s" % tuple(names)
        for run, label in ((text, "--explain"), (table, "--format=tsv")):
            if run.returncode != plain.returncode or run.stderr != plain.stderr:
                self.fail(where, "%s ends with %d and %r, without it %d and %r" % (
                    label, run.returncode, run.stderr[:200], plain.returncode, plain.stderr[:200]))
        self.check_last_lines(where, text.stdout, plain.stdout, len(inputs))
        self.check_rows(where, table.stdout.decode("utf-8"), category, source, target, inputs)

    def check_last_lines(self, where, explained, plain, count):
        """Each value's block ends with the plain run's line for it (failed values have none)."""
        blocks, start = [], 0
        for number in range(2, count + 2):
            end = explained.find(b"\n\nvalue %d: " % number, start) if number <= count else -1
            block = explained[start:] if end < 0 else explained[start:end + 1]
            blocks.append(block)
            start = end + 2
        last_lines = []
        for block in blocks:
            lines = block.split(b"\n")[:-1]
            if lines and not lines[-1].startswith(b"    stopped here: "):
                last_lines.append(lines[-1] + b"\n")
        if b"".join(last_lines) != plain:
            self.fail(where, "explained last lines %r, plain output %r" % (
                b"".join(last_lines)[:300], plain[:300]))

    def check_rows(self, where, output, category, source, target, inputs):
        lines = output.split("\n")
        if lines[0] != "\t".join(COLUMNS) or lines[-1] != "":
            self.fail(where, "heading %r" % lines[0])
            return
        rows = [dict(zip(COLUMNS, line.split("\t"))) for line in lines[1:-1]]
        by_value = OrderedDict()
        for row in rows:
            by_value.setdefault(int(row["value"]), []).append(row)
        if list(by_value) != list(range(1, len(inputs) + 1)):
            self.fail(where, "rows for values %r" % list(by_value))
            return
        _, to_base, from_base = category
        chain = [("to-base", op, c) for op, c in to_base[source]]
        chain += [("from-base", op, c) for op, c in from_base[target]] if target != 0 else []
        for number, text in enumerate(inputs, 1):
            self.values += 1
            self.check_value("%s, value %r" % (where, text), by_value[number], text, chain,
                             source == 0 and target == 0)

    def check_value(self, where, rows, text, chain, copied):
        first, last = rows[0], rows[-1]
        if first["stage"] != "input" or unescape(first["text"]) != text:
            self.fail(where, "input row %r" % first)
        read = read_number(text)
        if (read is None) != (first["double_hex"] == "") or (
                read is not None and parse_hex(first["double_hex"]) != Fraction(read)):
            self.fail(where, "read as %r, the reference reads %r" % (first["double_hex"], read))
        if copied:
            if [r["stage"] for r in rows] != ["input", "copy", "result"] or \
                    unescape(last["text"]) != text:
                self.fail(where, "base unit to itself: %r" % rows)
            return
        steps = rows[1:-1]
        value = read
        for index, row in enumerate(steps):
            self.steps += 1
            stage, op, constant = chain[index]
            at = "%s, %s step %s" % (where, stage, row["step"])
            if (row["stage"], row["operation"]) != (stage, op) or \
                    float(row["constant"]) != constant or \
                    float(row["constant_double"]) != constant:
                self.fail(at, "step %r, the reference has %s %r" % (row, op, constant))
                return
            if value is None:  # the text did not read: the first step stops the conversion
                if index != 0 or row["error"] == "" or last["stage"] != "error":
                    self.fail(at, "an unread text: %r" % rows)
                return
            if float(row["left"]) != value:
                self.fail(at, "left %s, the reference %r" % (row["left"], value))
            exact = OPERATIONS[op](Fraction(value), Fraction(constant))
            extended = round_to_64_bits(exact)
            if parse_exact(row["exact"]) != exact:
                self.fail(at, "exact %s, the reference %s" % (row["exact"], exact))
            if parse_hex(row["extended_hex"]) != extended or \
                    Decimal(row["extended"]) != significant(extended, 21):
                self.fail(at, "64-bit %s %s, the reference %s" % (
                    row["extended"], row["extended_hex"], extended))
            if row["extended_rounded"] != ("1" if extended != exact else "0"):
                self.fail(at, "first rounding marked %s" % row["extended_rounded"])
            try:
                value = to_double(extended)
            except Fault:
                if row["double_hex"] != "" or row["error"] == "" or index != len(steps) - 1:
                    self.fail(at, "overflow: %r" % row)
                return
            if row["double_hex"] == "" or parse_hex(row["double_hex"]) != Fraction(value) or \
                    Decimal(row["double"]) != significant(Fraction(value), 17):
                self.fail(at, "double %s %s, the reference %r" % (
                    row["double"], row["double_hex"], value))
            if row["double_rounded"] != ("1" if Fraction(value) != extended else "0"):
                self.fail(at, "second rounding marked %s" % row["double_rounded"])
            if row["text"] != write_number(value):
                self.fail(at, "window %r, the reference %r" % (row["text"], write_number(value)))
        if len(steps) != len(chain) or last["stage"] != "result" or \
                last["text"] != write_number(value):
            self.fail(where, "%d steps of %d, last row %r" % (len(steps), len(chain), last))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", default=os.path.join(os.path.dirname(
        os.path.abspath(__file__)), "conversion_table.tsv"))
    parser.add_argument("command", nargs=argparse.REMAINDER,
                        help="the program, after the emulator that runs it if there is one")
    arguments = parser.parse_args()
    command = arguments.command[1:] if arguments.command[:1] == ["--"] else arguments.command
    if not command:
        parser.error("no program given")
    checker = Checker(command)

    listing = checker.run(["--list"]).stdout.decode("utf-8").split("\n")[1:-1]
    names = OrderedDict()
    for line in listing:
        quantity, _, symbol, _ = line.split("\t")
        names.setdefault(quantity, []).append(symbol)
    quantities = list(names)

    pairs = OrderedDict()
    with open(arguments.table, encoding="utf-8") as table:
        next(table)
        for line in table:
            category, source, target, text = line.rstrip("\n").split("\t")[:4]
            pairs.setdefault((int(category), int(source), int(target)), []).append(text)
    for (category, source, target), inputs in pairs.items():
        units = names[quantities[category]]
        checker.check_pair([quantities[category], units[source], units[target]],
                           CATALOGUE[category], source, target, inputs)

    shown = [failure for failure in checker.failures if failure is not None]
    for failure in shown:
        print(failure)
    if checker.failures:
        print("%d failures (%d shown)" % (len(checker.failures), len(shown)))
        return 1
    print("%d unit pairs, %d values, %d steps: every explanation agrees with the reference and "
          "ends with the plain result" % (len(pairs), checker.values, checker.steps))
    return 0


if __name__ == "__main__":
    sys.exit(main())
