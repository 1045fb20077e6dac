#include "shell/shell_converter.h"

#include "conversion/convert_quantity.h"
#include "core/errors.h"
#include "quantaro/version.h"
#include "shell/line_io.h"

#include <QStringList>
#include <algorithm>

namespace quantaro::shell {

namespace {

constexpr char kProgram[] = "quantaro-convert";

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

QByteArray UsageLines()
{
    return QByteArrayLiteral("Usage: quantaro-convert QUANTITY FROM TO [VALUE...]\n"
                             "       quantaro-convert --list | --help | --version\n");
}

QByteArray HelpText()
{
    return UsageLines() +
           QByteArrayLiteral(
               "\n"
               "Converts each VALUE of QUANTITY from the unit FROM to the unit TO and prints one "
               "result\n"
               "per line, exactly as Quantaro's window writes it in its output field. Without "
               "VALUEs,\n"
               "reads one value per line from standard input.\n"
               "\n"
               "  QUANTITY  a page caption (長さ, 温度, 磁束密度) or an English name (length,\n"
               "            temperature, magnetic-flux-density)\n"
               "  FROM, TO  a unit's caption (feet, \"K （絶対温度）\", \"N (kg･m/s^2)\") or the\n"
               "            caption's symbol before its first blank (K, C, F, N, Pa, J, Wh)\n"
               "  Names are matched exactly and case-sensitively: C and c are different units.\n"
               "\n"
               "Numbers are read and written as the locale has them (LC_ALL, else LC_NUMERIC, "
               "else\n"
               "LANG): 1,5 under de_DE.UTF-8, 1.5 under C.UTF-8. With the base unit (the first "
               "one\n"
               "--list shows) on both sides a value comes back as it was given.\n"
               "\n"
               "  -l, --list     print each quantity, tab-separated: English name, caption, units\n"
               "  -h, --help     print this help and exit\n"
               "  -V, --version  print the version and exit\n"
               "  --             take every later argument as QUANTITY, FROM, TO or a VALUE\n"
               "\n"
               "A value that fails is reported on standard error with its position and the "
               "window's\n"
               "message; the other values are still converted.\n"
               "\n"
               "Exit status: 0 if every value converted, 1 if a value failed (or input or output\n"
               "failed), 2 if a quantity or unit does not exist or the command line is "
               "malformed.\n");
}

QByteArray VersionText()
{
    return QByteArrayLiteral("quantaro-convert (Quantaro) " QUANTARO_VERSION "\n"
                             "Copyright (c) 2026 the Quantaro authors.\n"
                             "MIT License: see /usr/share/doc/quantaro/copyright.\n");
}

QByteArray ListText()
{
    QByteArray text;
    for (const UnitCategory &category : UnitCatalogue::Categories()) {
        text += Utf8(EnglishName(category.Id)) + '\t' + Utf8(category.PageCaption);
        for (const UnitDef &unit : category.Units) {
            text += '\t' + Utf8(unit.FromCaption);
        }
        text += '\n';
    }
    return text;
}

QByteArray Message(const QByteArray &text)
{
    return QByteArray(kProgram) + ": " + text + '\n';
}

QByteArray QuantityChoices()
{
    QByteArray text;
    for (const UnitCategory &category : UnitCatalogue::Categories()) {
        text += "  " + Utf8(EnglishName(category.Id)).leftJustified(24) + ' ' +
                Utf8(category.PageCaption) + '\n';
    }
    return text;
}

// A name as the shell would need it typed: quoted when it holds a blank.
QByteArray ShellWord(const QString &name)
{
    return name.contains(QLatin1Char(' ')) ? '"' + Utf8(name) + '"' : Utf8(name);
}

QByteArray UnitChoices(const UnitCategory &category)
{
    QByteArray text;
    for (const UnitDef &unit : category.Units) {
        QStringList names{unit.FromCaption};
        for (const QString &name :
             {unit.ToCaption, LeadingSymbol(unit.FromCaption), LeadingSymbol(unit.ToCaption)}) {
            if (!names.contains(name)) {
                names << name;
            }
        }
        text += "  " + ShellWord(names.takeFirst());
        for (const QString &name : names) {
            text += " or " + ShellWord(name);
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
    if (i + length > static_cast<std::size_t>(bytes.size())) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0U) != 0x80U) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3FU);
    }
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
    if (!outcome.ok) {
        anyFailed = true;
        return ReportFailure(io, output, position, number, shownValue, outcome.text);
    }
    return output.AppendUtf8(outcome.text) && output.Append('\n');
}

int WriteFailed(const Io &io)
{
    io.WriteError(Message("cannot write the results to standard output"));
    return kExitValueFailed;
}

int ConvertInput(const Io &io, const Conversion &conversion)
{
    OutputBuffer output(io);
    LineReader reader(io, output);
    std::size_t lineNumber = 0;
    bool anyFailed = false;
    for (;;) {
        switch (reader.Next()) {
        case LineReader::Result::Line:
            break;
        case LineReader::Result::End:
            return !output.Flush() ? WriteFailed(io) : anyFailed ? kExitValueFailed : kExitOk;
        case LineReader::Result::ReadFailed:
            output.Flush();
            io.WriteError(Message("cannot read standard input"));
            return kExitValueFailed;
        case LineReader::Result::WriteFailed:
            return WriteFailed(io);
        }
        ++lineNumber;
        const ValueOutcome outcome = ConvertText(conversion, reader.Text());
        const QByteArray shown =
            outcome.ok ? QByteArray() : ShowValue(reader.Head(), reader.Size());
        if (!WriteOutcome(io, output, outcome, "line", lineNumber, shown, anyFailed)) {
            return WriteFailed(io);
        }
    }
}

int UsageError(const Io &io, const QByteArray &problem)
{
    io.WriteError(Message(problem) + UsageLines() +
                  "Try 'quantaro-convert --help' for more information.\n");
    return kExitUsage;
}

} // namespace

QString EnglishName(Quantity quantity)
{
    // A switch, so that a quantity without a name is a compiler warning.
    switch (quantity) {
    case Quantity::Time:
        return QStringLiteral("time");
    case Quantity::Length:
        return QStringLiteral("length");
    case Quantity::Weight:
        return QStringLiteral("weight");
    case Quantity::Force:
        return QStringLiteral("force");
    case Quantity::Stress:
        return QStringLiteral("stress");
    case Quantity::Energy:
        return QStringLiteral("energy");
    case Quantity::Temperature:
        return QStringLiteral("temperature");
    case Quantity::MagneticField:
        return QStringLiteral("magnetic-field");
    case Quantity::MagneticFlux:
        return QStringLiteral("magnetic-flux");
    case Quantity::MagneticFluxDensity:
        return QStringLiteral("magnetic-flux-density");
    case Quantity::Magnetization:
        return QStringLiteral("magnetization");
    case Quantity::MagneticSusceptibility:
        return QStringLiteral("magnetic-susceptibility");
    case Quantity::MagneticPermeability:
        return QStringLiteral("magnetic-permeability");
    case Quantity::Exposure:
        return QStringLiteral("exposure");
    case Quantity::AbsorbedDose:
        return QStringLiteral("absorbed-dose");
    case Quantity::Radioactivity:
        return QStringLiteral("radioactivity");
    case Quantity::DoseEquivalent:
        return QStringLiteral("dose-equivalent");
    }
    return {};
}

std::optional<Quantity> FindQuantity(const QString &name)
{
    for (const UnitCategory &category : UnitCatalogue::Categories()) {
        if (name == category.PageCaption || name == EnglishName(category.Id)) {
            return category.Id;
        }
    }
    return std::nullopt;
}

QString LeadingSymbol(const QString &caption)
{
    const qsizetype blank = caption.indexOf(QLatin1Char(' '));
    return blank < 0 ? caption : caption.left(blank);
}

std::optional<std::size_t> FindUnit(const UnitCategory &category, const QString &name)
{
    for (std::size_t i = 0; i < category.Units.size(); ++i) {
        const UnitDef &unit = category.Units[i];
        if (name == unit.FromCaption || name == unit.ToCaption ||
            name == LeadingSymbol(unit.FromCaption) || name == LeadingSymbol(unit.ToCaption)) {
            return i;
        }
    }
    return std::nullopt;
}

Conversion::Conversion(const UnitCategory &of, std::size_t from, std::size_t to)
    : category(of), fromFlags(SingleUnitFlags(of, from)), toFlags(SingleUnitFlags(of, to))
{
}

ValueOutcome ConvertText(const Conversion &conversion, const QString &value)
{
    try {
        return {true, ConvertQuantity(conversion.category, value, conversion.fromFlags,
                                      conversion.toFlags)};
    } catch (const Exception &error) {
        return {false, error.Message() + QLatin1Char('.')};
    }
}

ValueOutcome ConvertValue(const UnitCategory &category, std::size_t from, std::size_t to,
                          QByteArrayView value)
{
    return ConvertText(Conversion(category, from, to), QString::fromUtf8(value));
}

QByteArray ShowValue(QByteArrayView value)
{
    return ShowValue(value, static_cast<std::size_t>(value.size()));
}

QByteArray ShowValue(QByteArrayView value, std::size_t size)
{
    QByteArray shown = "\"";
    std::size_t i = 0;
    const std::size_t atHand = std::min(size, static_cast<std::size_t>(value.size()));
    while (i < atHand && i < kShownValueBytes) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            if (byte == '"' || byte == '\\') {
                shown += '\\';
            }
            shown += static_cast<char>(byte);
            ++i;
            continue;
        }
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
            shown += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
            break;
        }
        ++i;
    }
    shown += '"';
    if (i < size) {
        shown += "... (" + QByteArray::number(static_cast<qulonglong>(size)) + " bytes)";
    }
    return shown;
}

int Run(const std::vector<QByteArray> &arguments, const Io &io)
{
    std::vector<QByteArray> words;
    bool help = false;
    bool version = false;
    bool list = false;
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
        } else if (argument.startsWith("--")) {
            return UsageError(io, "unknown option " + ShowValue(argument));
        } else {
            // Anything else, "-5" and "-" included, is a name or a value.
            words.push_back(argument);
        }
    }
    if (help || version || list) {
        const QByteArray text = help ? HelpText() : version ? VersionText() : ListText();
        return io.Write(text) && io.Flush() ? kExitOk : WriteFailed(io);
    }
    if (words.size() < 3) {
        return UsageError(io, "QUANTITY, FROM and TO are needed");
    }

    const auto quantity = FindQuantity(QString::fromUtf8(words[0]));
    if (!quantity) {
        io.WriteError(Message("unknown quantity " + ShowValue(words[0]) + "; choose one of:") +
                      QuantityChoices());
        return kExitUsage;
    }
    const UnitCategory &category = UnitCatalogue::Category(*quantity);
    const auto from = FindUnit(category, QString::fromUtf8(words[1]));
    const auto to = FindUnit(category, QString::fromUtf8(words[2]));
    if (!from || !to) {
        QByteArray unknown;
        for (const auto &[found, word] :
             {std::pair{from.has_value(), words[1]}, std::pair{to.has_value(), words[2]}}) {
            if (!found) {
                unknown += (unknown.isEmpty() ? "" : " and ") + ShowValue(word);
            }
        }
        io.WriteError(Message("unknown unit " + unknown + " for " + Utf8(EnglishName(*quantity)) +
                              " (" + Utf8(category.PageCaption) + "); its units are:") +
                      UnitChoices(category));
        return kExitUsage;
    }

    const Conversion conversion(category, *from, *to);
    if (words.size() == 3) {
        return ConvertInput(io, conversion);
    }
    OutputBuffer output(io);
    bool anyFailed = false;
    for (std::size_t i = 3; i < words.size(); ++i) {
        const ValueOutcome outcome = ConvertText(conversion, QString::fromUtf8(words[i]));
        const QByteArray shown = outcome.ok ? QByteArray() : ShowValue(words[i]);
        if (!WriteOutcome(io, output, outcome, "value", i - 2, shown, anyFailed)) {
            return WriteFailed(io);
        }
    }
    if (!output.Flush()) {
        return WriteFailed(io);
    }
    return anyFailed ? kExitValueFailed : kExitOk;
}

} // namespace quantaro::shell
