#pragma once

// quantaro-convert, the converter for the shell: naming quantities and units as a user types
// them, converting one value at a time through ConvertQuantity, and the whole command (its
// arguments, standard input read line by line, its output and exit status) behind a small I/O
// interface, so that tests and fuzz targets can run it in-process. Qt Core only.

#include "conversion/convert_quantity.h"
#include "conversion/unit_catalogue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace quantaro::shell {

// Exit statuses: every value converted; some value failed (or reading or writing failed); the
// command line named no valid quantity or unit, or was malformed.
constexpr int kExitOk = 0;
constexpr int kExitValueFailed = 1;
constexpr int kExitUsage = 2;

// The quantity named by its page caption ("長さ") or its English name ("length"); exact and
// case-sensitive.
std::optional<Quantity> FindQuantity(const QString &name);

// The unit named by one of its captions (from or to group) or by its symbol; exact and
// case-sensitive.
std::optional<std::size_t> FindUnit(const UnitCategory &category, const QString &name);

// The outcome of one value: the output field's text, or the window's error message (with the
// full stop the report adds).
struct ValueOutcome
{
    bool ok = false;
    QString text;
};

// Converts one value as the window does: the bytes are read as UTF-8 (an invalid sequence becomes
// U+FFFD), numbers are read and written by the default locale.
ValueOutcome ConvertValue(const UnitCategory &category, std::size_t from, std::size_t to,
                          QByteArrayView value);

// One conversion: a category and a unit of it on each side.
struct Conversion
{
    const UnitCategory &category;
    std::size_t from = 0;
    std::size_t to = 0;
};

// ConvertValue for a value already decoded.
ValueOutcome ConvertText(const Conversion &conversion, const QString &value);
// The same into an outcome whose text's room is reused: a number is written without a string
// allocated for it.
void ConvertText(const Conversion &conversion, const QString &value, ValueOutcome &outcome);
// The same with every step of the conversion handed to the observer as it runs: the outcome is
// made by the same code, so it is byte for byte the one above.
void ConvertText(const Conversion &conversion, const QString &value, ValueOutcome &outcome,
                 const StepObserver &observer);

// A value as an error line shows it: in double quotes, with backslash escapes for quotes,
// backslashes, control characters and bytes that are not UTF-8, cut after kShownValueBytes bytes.
constexpr std::size_t kShownValueBytes = 80;
QByteArray ShowValue(QByteArrayView value);
// The same for a value of `size` bytes of which only the first ones are at hand (at least
// kShownValueBytes + 3 of them, or all).
QByteArray ShowValue(QByteArrayView head, std::size_t size);

// The command's connection to the outside world. Read fills up to the given number of bytes and
// gives how many it read: 0 at the end of the input, -1 on an error. Write takes whole chunks of
// the output, WriteError of the error stream. Flush is called before every read that may wait
// (so a reader at the other end of a pipe sees each result before the next value is asked for)
// and at the end. Write and Flush give false when the output could not be written.
struct Io
{
    std::function<long long(char *buffer, std::size_t size)> Read;
    std::function<bool(QByteArrayView bytes)> Write;
    std::function<void(QByteArrayView bytes)> WriteError;
    std::function<bool()> Flush;
};

// Runs the command with the arguments after the program name (raw bytes, as argv holds them) and
// gives its exit status. Values come from the arguments after QUANTITY FROM TO or, when there are
// none, one per line of input: a line ends at '\n' (one '\r' before it is dropped too), and the
// last line needs no '\n'. Only the line being read is held in memory.
int Run(const std::vector<QByteArray> &arguments, const Io &io);

// The command started with no arguments in a console window of its own, which closes when it
// ends (double-clicked in Windows' Explorer): its help, then how to run it from a command prompt,
// to be read before the caller waits for a key.
int RunInOwnConsole(const Io &io);

} // namespace quantaro::shell
