/*
 * Runs the command: sorts its arguments into options and words, resolves the first three words to
 * a quantity and two units, then converts the remaining words or, when there are none, the lines
 * of standard input. Results gather in an OutputBuffer, which is flushed before an error line goes
 * out, so the two streams keep the order of the input. A failed value sets anyFailed and the run
 * goes on, while a writer that returns false reports lost output and ends it. The conversions all
 * pass through Convert, which turns an Exception into an outcome carrying its message.
 */
#include "shell/shell_converter.h"

#include "conversion/convert_quantity.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "quantaro/version.h"
#include "shell/explanation.h"
#include "shell/line_io.h"
#include "shell/platform_texts.h"
#include "shell/translation.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace quantaro::shell {

namespace {

constexpr char kProgram[] = "quantaro-convert";

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

// Shared by the help and by UsageError, so both show the same syntax.
QByteArray UsageLines()
{
    return Tr(QT_TRANSLATE_NOOP("quantaro-convert",
                                "Usage: quantaro-convert QUANTITY FROM TO [VALUE...]\n"
                                "       quantaro-convert --explain [--format=tsv] QUANTITY FROM TO "
                                "[VALUE...]\n"
                                "       quantaro-convert --list | --help | --version\n"));
}

// In three texts, each translated whole: the one on numbers is the system's own (platform_texts.h).
QByteArray HelpText()
{
    const QByteArray naming = Tr(QT_TRANSLATE_NOOP(
        "quantaro-convert",
        "Converts each VALUE of QUANTITY from the unit FROM to the unit TO and prints one\n"
        "result per line, exactly as Quantaro's window writes it in its output field.\n"
        "Without VALUEs, reads one value per line from standard input.\n"
        "\n"
        "  QUANTITY  a page caption (長さ, 温度, 磁束密度) or an English name (length,\n"
        "            temperature, magnetic-flux-density)\n"
        "  FROM, TO  a unit's caption (feet, \"K （絶対温度）\", \"N (kg･m/s^2)\") or its\n"
        "            symbol, the caption's first word (K, C, F, N, Pa, J, Wh)\n"
        "  Names are matched exactly and case-sensitively: C and c are different units.\n"));
    const QByteArray options = Tr(QT_TRANSLATE_NOOP(
        "quantaro-convert",
        "  -l, --list     print a heading, then one line per unit, tab-separated: the\n"
        "                 quantity's English name, its page caption, the unit's symbol\n"
        "                 and its caption\n"
        "  -h, --help     print this help and exit\n"
        "  -V, --version  print the version and exit\n"
        "  --             take every later argument as QUANTITY, FROM, TO or a VALUE\n"
        "\n"
        "A value that fails is reported on standard error with its position and the\n"
        "window's message; the other values are still converted.\n"
        "\n"
        "Exit status: 0 if every value converted, 1 if a value failed (or input or output\n"
        "failed), 2 if a quantity or unit does not exist or the command line is\n"
        "malformed.\n"));
    const QByteArray explain = Tr(QT_TRANSLATE_NOOP(
        "quantaro-convert",
        "  --explain      show how each result is made: the value as read, then each step\n"
        "                 of the FROM unit's chain to the base unit and of the TO unit's\n"
        "                 chain out of it, with its constant as the catalogue writes it and\n"
        "                 as the double it is, the exact result, that rounded to a 64-bit\n"
        "                 significand and that rounded to a double (marked where a rounding\n"
        "                 changed the value) and the text the window writes; last, the\n"
        "                 result line as without --explain\n"
        "  --format=tsv   with --explain: tab-separated rows for scripts, one per step,\n"
        "                 under a heading line (the columns: man quantaro-convert)\n"));
    // The texts joined here end with a newline of their own, so the extra '\n' after each leaves
    // one blank line between the sections.
    return UsageLines() + '\n' + naming + '\n' + explain + '\n' + Tr(NumbersParagraph()) + '\n' +
           options;
}

QByteArray VersionText()
{
    // QUANTARO_VERSION has to expand to a string literal, because it is joined to its neighbours
    // at compile time. These lines do not go through Tr, so they read the same in every language.
    return QByteArrayLiteral("quantaro-convert (Quantaro) " QUANTARO_VERSION "\n"
                             "Copyright (c) 2026 the Quantaro authors.\n") +
           LicenceLine();
}

QByteArray ListText()
{
    // Only the heading is translated. The rows hold catalogue names as they stand, and those are
    // names FindQuantity and FindUnit accept, so a script can pass a listed field back as an
    // argument.
    QByteArray text = Tr(QT_TRANSLATE_NOOP("quantaro-convert", "quantity\tpage\tsymbol\tunit\n"));
    for (const UnitCategory &category : UnitCatalogue::Categories()) {
        for (const UnitDef &unit : category.Units) {
            text += Utf8(category.EnglishName) + '\t' + Utf8(category.PageCaption) + '\t' +
                    Utf8(unit.Symbol) + '\t' + Utf8(unit.FromCaption) + '\n';
        }
    }
    return text;
}

// Adds the program's name in front and the newline behind, so the text must come without its own
// newline. A list of choices is appended after the result, not passed in.
QByteArray Message(const QByteArray &text)
{
    return QByteArray(kProgram) + ": " + text + '\n';
}

QByteArray QuantityChoices()
{
    QByteArray text;
    for (const UnitCategory &category : UnitCatalogue::Categories()) {
        // The padding counts bytes of the UTF-8 text, not characters. A name longer than 24 bytes
        // is not cut, and the separate blank still keeps it apart from the caption.
        text += "  " + Utf8(category.EnglishName).leftJustified(24) + ' ' +
                Utf8(category.PageCaption) + '\n';
    }
    return text;
}

// A name as the shell would need it typed: quoted when it holds a blank.
QByteArray ShellWord(const QString &name)
{
    return name.contains(QLatin1Char(' ')) ? '"' + Utf8(name) + '"' : Utf8(name);
}

// One line per unit with the names FindUnit accepts for it, each name once. A unit whose two
// captions and symbol are all "feet" gives just "  feet"; one whose symbol differs from its
// captions gives the caption, " or " and the symbol.
QByteArray UnitChoices(const UnitCategory &category)
{
    QByteArray text;
    for (const UnitDef &unit : category.Units) {
        QStringList names{unit.FromCaption};
        for (const QString &name : {unit.ToCaption, unit.Symbol}) {
            if (!names.contains(name)) {
                names << name;
            }
        }
        // The list starts out holding FromCaption, so there is a first name to take. Taking it out
        // leaves just the alternatives for the loop below.
        text += "  " + ShellWord(names.takeFirst());
        for (const QString &name : names) {
            text += Tr(QT_TRANSLATE_NOOP("quantaro-convert", " or ")) + ShellWord(name);
        }
        text += '\n';
    }
    return text;
}

// The length of the valid UTF-8 sequence starting at bytes[i] that encodes a character from
// U+00A0 up (so no C1 control), or 0.
std::size_t PrintableUtf8Length(QByteArrayView bytes, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t code = 0;
    // The lead byte fixes the length and gives the topmost bits of the code. C0 and C1 are left
    // out because they could only begin overlong forms, and F5 upwards because they would pass
    // U+10FFFF; a continuation byte (80 to BF) cannot start a character either.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07U;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes counts as invalid, and this check has to come
    // before the loop, which reads bytes up to i + length - 1.
    if (i + length > static_cast<std::size_t>(bytes.size())) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0U) != 0x80U) {
            return 0;
        }
        // Each continuation byte adds six bits. For 長, the bytes E9 95 B7, the lead leaves 0x9,
        // then 0x95 makes it 0x255 and 0xB7 makes it 0x9577, which is U+9577.
        code = (code << 6) | (byte(i + k) & 0x3FU);
    }
    // Indexed by the length, so the first two entries are mere padding. A code below the entry is
    // an overlong form: E0 80 80 decodes to 0, under the 0x800 that three bytes need. The other
    // tests reject surrogates (ED A0 80 gives U+D800), codes past U+10FFFF, and C1 controls such
    // as C2 85, which is U+0085.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
        code < 0xA0) {
        return 0;
    }
    return length;
}

// Reports the failure of one value; its position is "line N" or "value N". The results before
// it are written out first, so that a terminal shows results and errors in input order.
bool ReportFailure(const Io &io, OutputBuffer &output, const char *position, std::size_t number,
                   const QByteArray &shownValue, const QString &message)
{
    // The error line is written even when this flush fails. The result is kept for the caller,
    // which then ends the run with the message about the output.
    const bool written = output.Flush();
    io.WriteError(Message(QByteArray(position) + ' ' + QByteArray::number(number) + ": " +
                          shownValue + ": " + Utf8(message)));
    return written;
}

// Writes the result of one value or reports its failure; false when the output could not be
// written.
bool WriteOutcome(const Io &io, OutputBuffer &output, const ValueOutcome &outcome,
                  const char *position, std::size_t number, const QByteArray &shownValue,
                  bool &anyFailed)
{
    // A failed value does not by itself make this return false: it sets anyFailed, which is never
    // cleared again and decides the exit status at the end. The return value speaks of the output
    // alone.
    if (!outcome.ok) {
        anyFailed = true;
        return ReportFailure(io, output, position, number, shownValue, outcome.text);
    }
    return output.AppendUtf8(outcome.text) && output.Append('\n');
}

// Gives the same exit status as a failed value, so a script tells the two apart by the message on
// standard error.
int WriteFailed(const Io &io)
{
    io.WriteError(Message("cannot write the results to standard output"));
    return kExitValueFailed;
}

// Writes the heading, then reads the values of standard input one line at a time and hands each
// to writeValue(output, reader, lineNumber, anyFailed), which gives false when the output could
// not be written.
template <typename WriteValue>
int ReadValues(const Io &io, QByteArrayView heading, const WriteValue &writeValue)
{
    // The heading is only gathered here. The first Next() has no bytes at hand and flushes before
    // it reads, so the heading goes out before any input is waited for, and also when the input
    // turns out to be empty.
    OutputBuffer output(io);
    if (!output.Append(heading)) {
        return WriteFailed(io);
    }
    // The reader keeps a reference to output and flushes it, so output must be declared first and
    // outlive it.
    LineReader reader(io, output);
    std::size_t lineNumber = 0;
    bool anyFailed = false;
    for (;;) {
        switch (reader.Next()) {
        case LineReader::Result::Line:
            // Leaves the switch, not the loop: the line is handled below it. The other cases
            // return.
            break;
        case LineReader::Result::End:
            // This flush is needed although Next() flushes before each read: after the read that
            // finds the end of input it reads no more, so the result of a last line without '\n'
            // is still in the buffer here.
            return !output.Flush() ? WriteFailed(io) : anyFailed ? kExitValueFailed : kExitOk;
        case LineReader::Result::ReadFailed:
            // The result is not looked at, because the read failure gives the same exit status
            // whether or not the flush succeeds.
            output.Flush();
            io.WriteError(Message("cannot read standard input"));
            return kExitValueFailed;
        case LineReader::Result::WriteFailed:
            return WriteFailed(io);
        }
        // Counted before the callback, so the first line is 1. Empty lines count too, which keeps
        // "line N" equal to the number an editor shows.
        ++lineNumber;
        if (!writeValue(output, reader, lineNumber, anyFailed)) {
            return WriteFailed(io);
        }
    }
}

// Plain conversion of standard input. The text for an error line is built just for lines that
// failed, so a good line costs no ShowValue call.
int ConvertInput(const Io &io, const Conversion &conversion)
{
    ValueOutcome outcome; // its text's room serves every line
    return ReadValues(io, {},
                      [&](OutputBuffer &output, const LineReader &reader, std::size_t lineNumber,
                          bool &anyFailed) {
                          ConvertText(conversion, reader.Text(), outcome);
                          // Head() holds the first bytes of the line, while Size() is its full
                          // length, from which ShowValue can tell that the line was longer than
                          // what it shows.
                          const QByteArray shown =
                              outcome.ok ? QByteArray() : ShowValue(reader.Head(), reader.Size());
                          return WriteOutcome(io, output, outcome, "line", lineNumber, shown,
                                              anyFailed);
                      });
}

enum class ExplainFormat
{
    None, // no --explain
    Text,
    Tsv,
};

// What an explanation writes before the first value: the tsv's column names, even with no values.
QByteArray ExplanationHeading(ExplainFormat format)
{
    return format == ExplainFormat::Tsv ? ExplanationColumns() : QByteArray();
}

// Writes the explanation of one value, and reports its failure as WriteOutcome does.
bool WriteExplained(const Io &io, OutputBuffer &output, const Conversion &conversion,
                    ExplainFormat format, const char *position, std::size_t number,
                    const QString &value, const QByteArray &shownValue, bool &anyFailed)
{
    // The explanation is written for a failed value as well, ahead of its error line:
    // ReportFailure flushes the buffer that already holds it.
    const Explanation explanation = Explain(conversion, value);
    QByteArray text;
    if (format == ExplainFormat::Tsv) {
        text = ExplanationRows(conversion, number, value, explanation);
    } else {
        // A blank line goes before each explanation but the first. The test is on the position, so
        // it holds for lines and for arguments, both numbered from 1.
        text = number == 1 ? QByteArray() : QByteArray("\n");
        text += ExplanationText(conversion, QByteArray(position) + ' ' + QByteArray::number(number),
                                shownValue, explanation);
    }
    if (!output.Append(text)) {
        return false;
    }
    if (!explanation.outcome.ok) {
        anyFailed = true;
        return ReportFailure(io, output, position, number, shownValue, explanation.outcome.text);
    }
    return true;
}

// Like ConvertInput, but ShowValue runs for each line, because the explanation in text form shows
// the value even when it converts.
int ExplainInput(const Io &io, const Conversion &conversion, ExplainFormat format)
{
    return ReadValues(io, ExplanationHeading(format),
                      [&](OutputBuffer &output, const LineReader &reader, std::size_t lineNumber,
                          bool &anyFailed) {
                          return WriteExplained(io, output, conversion, format, "line", lineNumber,
                                                reader.Text(),
                                                ShowValue(reader.Head(), reader.Size()), anyFailed);
                      });
}

// For a malformed command line. An unknown quantity or unit is reported in Run instead, with the
// names to choose from in place of the usage lines, and ends with the same status.
int UsageError(const Io &io, const QByteArray &problem)
{
    io.WriteError(Message(problem) + UsageLines() +
                  Tr(QT_TRANSLATE_NOOP("quantaro-convert",
                                       "Try 'quantaro-convert --help' for more information.\n")));
    return kExitUsage;
}

// A text with its %1, %2, ... replaced by the words, all at once: a word that holds "%2" stays
// as it is.
template <typename... Words> QByteArray Filled(const QByteArray &text, const Words &...words)
{
    // The detour through QString is for its arg() with several arguments, which fills the places
    // in one pass. Words from ShowValue survive the decoding unchanged, since it has already
    // escaped the bytes that are not valid UTF-8.
    return Utf8(QString::fromUtf8(text).arg(QString::fromUtf8(words)...));
}

// The outcome of one conversion, as the output field would show it.
template <typename Converter> void Convert(ValueOutcome &outcome, const Converter &convert)
{
    // The kind is tested first, so ToReal is called for a Real alone. WriteNumber writes into
    // outcome.text directly, which lets a caller reuse one outcome for many values; when it gives
    // false, ToText supplies the text or throws.
    try {
        const QuantityValue result = convert();
        // A text comes back as it was typed; a number that cannot be written fails as ToText
        // makes it fail.
        if (result.Kind() != ValueKind::Real ||
            !WriteNumber(result.ToReal(), QLocale(), outcome.text)) {
            outcome.text = result.ToText();
        }
        // Set last, once the text is there, as ToText may still throw.
        outcome.ok = true;
    } catch (const Exception &error) {
        // Replaces the whole outcome, so nothing of an earlier value or of a half-written number
        // remains. Exceptions of types other than Exception pass through to the caller.
        outcome = {false, error.ShownMessage()};
    }
}

} // namespace

// Compares exactly and case-sensitively with both names of a quantity; an unknown name gives
// nullopt, which Run answers with the list of choices.
std::optional<Quantity> FindQuantity(const QString &name)
{
    for (const UnitCategory &category : UnitCatalogue::Categories()) {
        if (name == category.PageCaption || name == category.EnglishName) {
            return category.Id;
        }
    }
    return std::nullopt;
}

// Gives the unit's index within this category, the form Conversion takes. The three names are
// accepted on either side, so a ToCaption also works as FROM. Where units share a name, the first
// in catalogue order is found.
std::optional<std::size_t> FindUnit(const UnitCategory &category, const QString &name)
{
    for (std::size_t i = 0; i < category.Units.size(); ++i) {
        const UnitDef &unit = category.Units[i];
        if (name == unit.FromCaption || name == unit.ToCaption || name == unit.Symbol) {
            return i;
        }
    }
    return std::nullopt;
}

// For single values. A loop over many lines calls the overload below with an outcome of its own,
// so that the text's storage can be used again.
ValueOutcome ConvertText(const Conversion &conversion, const QString &value)
{
    ValueOutcome outcome;
    ConvertText(conversion, value, outcome);
    return outcome;
}

void ConvertText(const Conversion &conversion, const QString &value, ValueOutcome &outcome)
{
    Convert(outcome, [&] {
        return ConvertQuantityToValue(conversion.category, value, conversion.from, conversion.to);
    });
}

// The same conversion with an observer handed on to ConvertQuantityToValue; text and failure are
// made by Convert exactly as without one.
void ConvertText(const Conversion &conversion, const QString &value, ValueOutcome &outcome,
                 const StepObserver &observer)
{
    Convert(outcome, [&] {
        return ConvertQuantityToValue(conversion.category, value, conversion.from, conversion.to,
                                      observer);
    });
}

// Takes raw bytes: sequences that are not valid UTF-8 become U+FFFD in the decoding, before the
// value is parsed.
ValueOutcome ConvertValue(const UnitCategory &category, std::size_t from, std::size_t to,
                          QByteArrayView value)
{
    return ConvertText(Conversion{category, from, to}, QString::fromUtf8(value));
}

QByteArray ShowValue(QByteArrayView value)
{
    return ShowValue(value, static_cast<std::size_t>(value.size()));
}

// Quotes a value for an error line, on one line and without control characters. The value may be
// just the beginning of a text of size bytes, as LineReader::Head() gives it. A tab between a and
// b comes out as "a\tb", with the backslash and the t as two characters.
QByteArray ShowValue(QByteArrayView value, std::size_t size)
{
    QByteArray shown = "\"";
    std::size_t i = 0;
    const std::size_t atHand = std::min(size, static_cast<std::size_t>(value.size()));
    // The limit applies to where a character starts. One that begins just before kShownValueBytes
    // is still shown whole, so up to three more bytes may be taken.
    while (i < atHand && i < kShownValueBytes) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            // Escaped so that the closing quote stays recognisable and a typed backslash differs
            // from the escapes made below.
            if (byte == '"' || byte == '\\') {
                shown += '\\';
            }
            shown += static_cast<char>(byte);
            ++i;
            continue;
        }
        // Looks at all the bytes given, not just those under the limit. That is why LineReader
        // keeps four bytes more than kShownValueBytes: the last character shown can be completed.
        if (const std::size_t length = PrintableUtf8Length(value, i)) {
            shown += value.sliced(static_cast<qsizetype>(i), static_cast<qsizetype>(length));
            i += length;
            continue;
        }
        switch (byte) {
        case '\t':
            shown += "\\t";
            break;
        case '\n':
            shown += "\\n";
            break;
        case '\r':
            shown += "\\r";
            break;
        default:
            // Two hexadecimal digits, padded with a zero: the byte 7 becomes \x07. Control
            // characters without a case above, DEL and the bytes of invalid UTF-8 end here.
            shown += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
            break;
        }
        // Moves on by one byte, so the next one is tried as a possible start of a character.
        // U+0085, the bytes C2 85, therefore comes out as \xc2\x85.
        ++i;
    }
    shown += '"';
    // Some of the value was left out, so the mark and the full length in bytes follow the closing
    // quote, where they cannot be taken for part of the value.
    if (i < size) {
        shown += "... (" + QByteArray::number(static_cast<qulonglong>(size)) + " bytes)";
    }
    return shown;
}

// Called by main in place of Run when there are no arguments, which Run itself would answer with a
// usage error. The help counts as success here.
int RunInOwnConsole(const Io &io)
{
    const QByteArray text = HelpText() + '\n' + Tr(OwnConsoleParagraph());
    return io.Write(text) && io.Flush() ? kExitOk : WriteFailed(io);
}

// Reads all the arguments before acting on them, so options may stand before, between or after the
// names and values. The checks then run from the general to the particular: options, number of
// words, quantity, units.
int Run(const std::vector<QByteArray> &arguments, const Io &io)
{
    std::vector<QByteArray> words;
    bool help = false;
    bool version = false;
    bool list = false;
    bool explain = false;
    // Stays null until a --format= is met, which is how the check further down knows that the
    // option was given. When it is given twice, the last one counts.
    QByteArray format;
    bool optionsEnded = false;
    for (const QByteArray &argument : arguments) {
        if (optionsEnded) {
            words.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument == "-V" || argument == "--version") {
            version = true;
        } else if (argument == "-l" || argument == "--list") {
            list = true;
        } else if (argument == "--explain") {
            explain = true;
        } else if (argument.startsWith("--format=")) {
            // sizeof counts the literal's terminating null, hence the - 1: "--format=tsv" loses
            // its first nine characters and leaves "tsv".
            format = argument.sliced(static_cast<qsizetype>(sizeof "--format=" - 1));
        } else if (argument.startsWith("--")) {
            // Returns at once, so an unknown option is an error even beside --help. Just words
            // starting with two dashes get here; after "--" they are taken as words.
            return UsageError(io,
                              Filled(Tr(QT_TRANSLATE_NOOP("quantaro-convert", "unknown option %1")),
                                     ShowValue(argument)));
        } else {
            // Anything else, "-5" and "-" included, is a name or a value.
            words.push_back(argument);
        }
    }
    // Of several, help goes before version and version before list. Any names and values are
    // ignored, and so is --format, whose check comes later.
    if (help || version || list) {
        const QByteArray text = help ? HelpText() : version ? VersionText() : ListText();
        return io.Write(text) && io.Flush() ? kExitOk : WriteFailed(io);
    }
    // --format says how --explain writes; text is its default.
    ExplainFormat explainFormat = explain ? ExplainFormat::Text : ExplainFormat::None;
    if (!format.isNull()) {
        if (!explain) {
            return UsageError(
                io, Tr(QT_TRANSLATE_NOOP("quantaro-convert", "--format needs --explain")));
        }
        if (format == "tsv") {
            explainFormat = ExplainFormat::Tsv;
        } else if (format != "text") {
            return UsageError(io, Filled(Tr(QT_TRANSLATE_NOOP("quantaro-convert",
                                                              "unknown format %1: text or tsv")),
                                         ShowValue(format)));
        }
    }
    // The three lookups below index words[0] to words[2] and rely on this check.
    if (words.size() < 3) {
        return UsageError(
            io, Tr(QT_TRANSLATE_NOOP("quantaro-convert", "QUANTITY, FROM and TO are needed")));
    }

    const auto quantity = FindQuantity(QString::fromUtf8(words[0]));
    if (!quantity) {
        io.WriteError(Message(Filled(Tr(QT_TRANSLATE_NOOP("quantaro-convert",
                                                          "unknown quantity %1; choose one of:")),
                                     ShowValue(words[0]))) +
                      QuantityChoices());
        return kExitUsage;
    }
    const UnitCategory &category = UnitCatalogue::Category(*quantity);
    // Both units are looked up before either is reported, so that one message can name both when
    // neither exists.
    const auto from = FindUnit(category, QString::fromUtf8(words[1]));
    const auto to = FindUnit(category, QString::fromUtf8(words[2]));
    if (!from || !to) {
        const QByteArray problem =
            from || to
                ? Filled(Tr(QT_TRANSLATE_NOOP("quantaro-convert",
                                              "unknown unit %1 for %2 (%3); its units are:")),
                         ShowValue(from ? words[2] : words[1]), Utf8(category.EnglishName),
                         Utf8(category.PageCaption))
                : Filled(
                      Tr(QT_TRANSLATE_NOOP("quantaro-convert",
                                           "unknown unit %1 and %2 for %3 (%4); its units are:")),
                      ShowValue(words[1]), ShowValue(words[2]), Utf8(category.EnglishName),
                      Utf8(category.PageCaption));
        // Message ends its line, so the list of units starts on a fresh one.
        io.WriteError(Message(problem) + UnitChoices(category));
        return kExitUsage;
    }

    const Conversion conversion{category, *from, *to};
    // No words after the three names means that the values come from standard input.
    if (words.size() == 3) {
        return explain ? ExplainInput(io, conversion, explainFormat) : ConvertInput(io, conversion);
    }
    OutputBuffer output(io);
    bool anyFailed = false;
    if (explain && !output.Append(ExplanationHeading(explainFormat))) {
        return WriteFailed(io);
    }
    // The values start at words[3], so i - 2 numbers them from 1. With explain in both conditions,
    // exactly one of the two loops runs.
    for (std::size_t i = 3; explain && i < words.size(); ++i) {
        if (!WriteExplained(io, output, conversion, explainFormat, "value", i - 2,
                            QString::fromUtf8(words[i]), ShowValue(words[i]), anyFailed)) {
            return WriteFailed(io);
        }
    }
    for (std::size_t i = 3; !explain && i < words.size(); ++i) {
        const ValueOutcome outcome = ConvertText(conversion, QString::fromUtf8(words[i]));
        const QByteArray shown = outcome.ok ? QByteArray() : ShowValue(words[i]);
        if (!WriteOutcome(io, output, outcome, "value", i - 2, shown, anyFailed)) {
            return WriteFailed(io);
        }
    }
    // Results may still be waiting in the buffer, so a full disk or a closed pipe can show up as
    // late as here. It is reported ahead of any failed value.
    if (!output.Flush()) {
        return WriteFailed(io);
    }
    return anyFailed ? kExitValueFailed : kExitOk;
}

} // namespace quantaro::shell
