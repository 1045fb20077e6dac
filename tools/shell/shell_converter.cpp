#include "shell/shell_converter.h"

#include "conversion/convert_quantity.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "quantaro/version.h"
#include "shell/line_io.h"
#include "shell/platform_texts.h"

#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <algorithm>

namespace quantaro::shell {

namespace {

constexpr char kProgram[] = "quantaro-convert";

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

// Whether the messages locale, as the C library picks it (LC_ALL, else LC_MESSAGES, else LANG),
// is C or POSIX. Then the texts stay English whatever LANGUAGE asks for, as gettext has it: a
// script that runs `LC_ALL=C quantaro-convert` gets the same words on every desktop.
bool MessagesLocaleIsC()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty()) {
            return value == "C" || value.startsWith("C.") || value == "POSIX";
        }
    }
    return UnnamedMessagesLocaleIsC();
}

// The command's own texts in the user's language: the translations built into the program
// (translations/quantaro-convert_*.ts) for the languages Qt reads from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, else the English source texts. The window's error messages are not
// among them: they are the same in every locale. The command makes no application object to
// install a translator in (nor pays for one at start-up), so it asks this one itself.
const QTranslator &Translation()
{
    static QTranslator translator;
    static const bool loaded =
        !MessagesLocaleIsC() &&
        translator.load(QLocale::system(), QStringLiteral("quantaro-convert"), QStringLiteral("_"),
                        QStringLiteral(":/i18n"));
    (void)loaded;
    return translator;
}

// One text, marked for lupdate with QT_TRANSLATE_NOOP in the context "quantaro-convert".
QByteArray Tr(const char *source)
{
    const QString translated = Translation().translate(kProgram, source);
    return translated.isEmpty() ? QByteArray(source) : Utf8(translated);
}

QByteArray UsageLines()
{
    return Tr(QT_TRANSLATE_NOOP("quantaro-convert",
                                "Usage: quantaro-convert QUANTITY FROM TO [VALUE...]\n"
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
    return UsageLines() + '\n' + naming + '\n' + Tr(NumbersParagraph()) + '\n' + options;
}

QByteArray VersionText()
{
    return QByteArrayLiteral("quantaro-convert (Quantaro) " QUANTARO_VERSION "\n"
                             "Copyright (c) 2026 the Quantaro authors.\n") +
           LicenceLine();
}

QByteArray ListText()
{
    QByteArray text = Tr(QT_TRANSLATE_NOOP("quantaro-convert", "quantity\tpage\tsymbol\tunit\n"));
    for (const UnitCategory &category : UnitCatalogue::Categories()) {
        for (const UnitDef &unit : category.Units) {
            text += Utf8(category.EnglishName) + '\t' + Utf8(category.PageCaption) + '\t' +
                    Utf8(unit.Symbol) + '\t' + Utf8(unit.FromCaption) + '\n';
        }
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
    ValueOutcome outcome; // its text's room serves every line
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
        ConvertText(conversion, reader.Text(), outcome);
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
                  Tr(QT_TRANSLATE_NOOP("quantaro-convert",
                                       "Try 'quantaro-convert --help' for more information.\n")));
    return kExitUsage;
}

// A text with its %1, %2, ... replaced by the words, all at once: a word that holds "%2" stays
// as it is.
template <typename... Words> QByteArray Filled(const QByteArray &text, const Words &...words)
{
    return Utf8(QString::fromUtf8(text).arg(QString::fromUtf8(words)...));
}

} // namespace

std::optional<Quantity> FindQuantity(const QString &name)
{
    for (const UnitCategory &category : UnitCatalogue::Categories()) {
        if (name == category.PageCaption || name == category.EnglishName) {
            return category.Id;
        }
    }
    return std::nullopt;
}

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

ValueOutcome ConvertText(const Conversion &conversion, const QString &value)
{
    ValueOutcome outcome;
    ConvertText(conversion, value, outcome);
    return outcome;
}

void ConvertText(const Conversion &conversion, const QString &value, ValueOutcome &outcome)
{
    try {
        const QuantityValue result =
            ConvertQuantityToValue(conversion.category, value, conversion.from, conversion.to);
        // A text comes back as it was typed; a number that cannot be written fails as ToText
        // makes it fail.
        if (result.Kind() != ValueKind::Real ||
            !WriteNumber(result.ToReal(), QLocale(), outcome.text)) {
            outcome.text = result.ToText();
        }
        outcome.ok = true;
    } catch (const Exception &error) {
        outcome = {false, error.ShownMessage()};
    }
}

ValueOutcome ConvertValue(const UnitCategory &category, std::size_t from, std::size_t to,
                          QByteArrayView value)
{
    return ConvertText(Conversion{category, from, to}, QString::fromUtf8(value));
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

int RunInOwnConsole(const Io &io)
{
    const QByteArray text = HelpText() + '\n' + Tr(OwnConsoleParagraph());
    return io.Write(text) && io.Flush() ? kExitOk : WriteFailed(io);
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
            return UsageError(io,
                              Filled(Tr(QT_TRANSLATE_NOOP("quantaro-convert", "unknown option %1")),
                                     ShowValue(argument)));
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
        io.WriteError(Message(problem) + UnitChoices(category));
        return kExitUsage;
    }

    const Conversion conversion{category, *from, *to};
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
