/*
 * Runs one conversion with an observer attached, records what each step read and made, and writes
 * the record either as translated text for people or as tab-separated rows for scripts. Explain
 * must come first: its Explanation holds the steps in the order ConvertText reported them,
 * together with the outcome. Both writers only format that record and use the same digit, hex and
 * rounding helpers, so their numbers agree. A part a step did not reach stays empty in the record,
 * and the writers leave out its line or leave its field blank.
 */
#include "shell/explanation.h"

#include "core/errors.h"
#include "core/number_text.h"
#include "shell/translation.h"

#include <QLocale>
#include <QStringList>
#include <string>

namespace quantaro::shell {

namespace {

// Digits enough to tell every double, and every 64-bit intermediate, from its neighbours.
constexpr int kDoubleDigits = 17;
// For p bits this is 1 plus p * log10(2) rounded up: 53 bits give 17 digits and 64 bits give 21.
constexpr int kExtendedDigits = 21;

// Turns the engine's exception into an empty optional, so a value that is not a number can still
// be explained. Only ToReal is inside the try; the argument is made before it.
std::optional<double> AsNumber(const QuantityValue &value)
{
    try {
        return value.ToReal();
    } catch (const Exception &) {
        return std::nullopt;
    }
}

// Plain ASCII signs for the rows, so scripts need not match typographic characters.
const char *OperationSign(StepOp op)
{
    switch (op) {
    case StepOp::Add:
        return "+";
    case StepOp::Subtract:
        return "-";
    case StepOp::Multiply:
        return "*";
    case StepOp::Divide:
        return "/";
    }
    return "?";
}

// The signs as a reader writes them: the minus sign, the multiplication and division signs.
const char *ReadableSign(StepOp op)
{
    switch (op) {
    case StepOp::Add:
        return "+";
    case StepOp::Subtract:
        return "\u2212";
    case StepOp::Multiply:
        return "\u00d7";
    case StepOp::Divide:
        return "\u00f7";
    }
    return "?";
}

// Significant rather than Exact, because the exact decimal of a double can run to hundreds of
// digits.
QByteArray Digits(double value)
{
    return QByteArray::fromStdString(ExactNumber::OfDouble(value).Significant(kDoubleDigits));
}

QByteArray Hex(double value)
{
    return QByteArray::fromStdString(HexOfDouble(value));
}

// The overloads bring the kinds of text used here to QString, which lets Filled pass them all to
// one arg call.
QString Word(const char *word)
{
    return QString::fromUtf8(word);
}
QString Word(const QByteArray &word)
{
    return QString::fromUtf8(word);
}
QString Word(const std::string &word)
{
    return QString::fromStdString(word);
}

// A translated text with its %1, %2, ... replaced by the words, all at once.
template <typename... Words> QByteArray Filled(const char *source, const Words &...words)
{
    // One arg call with all the words replaces the markers in a single pass. With chained calls, a
    // word that itself holds "%2", such as a symbol or a user's text, would be filled in by the
    // next call.
    return QString::fromUtf8(Tr(source)).arg(Word(words)...).toUtf8();
}

// The unit a step leads from and to: the from unit to the base unit, the base unit to the to unit.
QByteArray StepUnits(const Conversion &conversion, const ExplainedStep &step)
{
    // The first unit of a category is its base unit, so the list must not be empty. With base "m"
    // and step unit "ft", a to-base step reads "ft → m" and a from-base step "m → ft".
    const QByteArray base = conversion.category.Units.front().Symbol.toUtf8();
    const QByteArray unit = step.unit->Symbol.toUtf8();
    return step.side == ChainSide::ToBase ? unit + " \u2192 " + base : base + " \u2192 " + unit;
}

// Writes one step's block in the order of the work: constant, exact result, 64-bit intermediate,
// double, then the error if the step failed. Each mark of a rounding stands on the line of the
// value that the rounding produced.
QByteArray StepText(const Conversion &conversion, const ExplainedStep &step)
{
    const ConversionStep &constant = *step.step;
    QByteArray text =
        Filled(QT_TRANSLATE_NOOP("quantaro-convert", "  %1, step %2 of %3: %4 %5\n"),
               StepUnits(conversion, step), QByteArray::number(step.index + 1),
               QByteArray::number(step.count), ReadableSign(constant.Op), constant.Literal);
    text += Filled(QT_TRANSLATE_NOOP("quantaro-convert", "    constant: %1 (%2)\n"),
                   Digits(constant.Operand), Hex(constant.Operand));
    // Explain sets exact only when left has a value, so left can be read here without its own
    // test.
    if (step.exact) {
        text += Filled(QT_TRANSLATE_NOOP("quantaro-convert", "    exact: %1 %2 %3 = %4\n"),
                       Digits(*step.left), ReadableSign(constant.Op), Digits(constant.Operand),
                       step.exact->Exact());
    }
    const QByteArray changed = Tr(QT_TRANSLATE_NOOP("quantaro-convert", "  ← rounded"));
    // An unchanged value fills %3 with an empty word, so the marker leaves no trace in the line.
    if (step.intermediate.known) {
        text += Filled(QT_TRANSLATE_NOOP("quantaro-convert", "    64-bit: %1 (%2)%3\n"),
                       ExactNumber::OfExtended(step.intermediate).Significant(kExtendedDigits),
                       HexOfExtended(step.intermediate),
                       FirstRoundingChanged(step) ? changed : QByteArray());
    }
    if (step.result) {
        text += Filled(QT_TRANSLATE_NOOP("quantaro-convert", "    double: %1 (%2)%3\n"),
                       Digits(*step.result), Hex(*step.result),
                       SecondRoundingChanged(step) ? changed : QByteArray());
        text +=
            Filled(QT_TRANSLATE_NOOP("quantaro-convert", "    window: %1\n"), step.text.toUtf8());
    }
    if (!step.error.isEmpty()) {
        text += Filled(QT_TRANSLATE_NOOP("quantaro-convert", "    stopped here: %1\n"),
                       step.error.toUtf8());
    }
    return text;
}

// A text in one field of a row: backslash, tab, line feed and carriage return escaped.
QByteArray Field(const QString &text)
{
    QByteArray field;
    // Going byte by byte is sound in UTF-8, where no byte of a multi-byte character equals an
    // ASCII one. Escaping the backslash too keeps a real tab apart from a typed backslash and "t",
    // so a reader can undo the escapes.
    for (const char byte : text.toUtf8()) {
        switch (byte) {
        case '\\':
            field += "\\\\";
            break;
        case '\t':
            field += "\\t";
            break;
        case '\n':
            field += "\\n";
            break;
        case '\r':
            field += "\\r";
            break;
        default:
            field += byte;
            break;
        }
    }
    return field;
}

// Joins the fields as they are. Text that may hold a tab or a line break must go through Field
// first, or it would split the row.
QByteArray Row(const QList<QByteArray> &fields)
{
    return fields.join('\t') + '\n';
}

QByteArray Flag(bool set)
{
    return set ? "1" : "0";
}

} // namespace

// The returned steps hold pointers to units inside the conversion's category, so the Explanation
// must not be used after that category is gone.
Explanation Explain(const Conversion &conversion, const QString &value)
{
    Explanation explanation;
    explanation.input = AsNumber(QuantityValue::FromText(value));
    const std::vector<UnitDef> &units = conversion.category.Units;
    // Only the chains that this direction uses count: the source unit's way to the base and the
    // target unit's way from it.
    explanation.copied =
        units[conversion.from].ToBase.empty() && units[conversion.to].FromBase.empty();
    // Called during ConvertText. It captures locals by reference, so it must not be kept after
    // Explain returns.
    const StepObserver observer = [&](const ObservedStep &observed) {
        const bool toBase = observed.side == ChainSide::ToBase;
        const UnitDef &unit = units[toBase ? conversion.from : conversion.to];
        ExplainedStep step;
        step.side = observed.side;
        step.index = observed.index;
        // The length of the chain this step belongs to, not of the whole conversion: two steps to
        // the base and one from it are numbered 1 of 2, 2 of 2 and 1 of 1.
        step.count = (toBase ? unit.ToBase : unit.FromBase).size();
        step.unit = &unit;
        step.step = &observed.step;
        step.left = AsNumber(observed.left);
        // Without a number on the left there is nothing to work out. OfOperation can also give
        // nothing, for a zero divisor or an operand that is not finite, so exact may be empty even
        // when left is set.
        if (step.left) {
            step.exact =
                ExactNumber::OfOperation(observed.step.Op, *step.left, observed.step.Operand);
        }
        step.intermediate = observed.intermediate;
        if (observed.result != nullptr) {
            step.result = observed.result->ToReal();
            // A number that WriteNumber cannot write leaves the text empty; the double itself is
            // still recorded.
            step.text = WriteNumber(*step.result).value_or(QString());
        }
        if (observed.error != nullptr) {
            step.error = observed.error->ShownMessage();
        }
        explanation.steps.push_back(step);
    };
    // Fills the outcome and calls the observer along the way, so the steps are complete only when
    // it returns.
    ConvertText(conversion, value, explanation.outcome, observer);
    return explanation;
}

// False can also mean that one side is missing and nothing could be compared. For 1 / 3 with a
// known intermediate it is true, since no binary number equals a third.
bool FirstRoundingChanged(const ExplainedStep &step)
{
    return step.exact && step.intermediate.known &&
           !(*step.exact == ExactNumber::OfExtended(step.intermediate));
}

// A double holds 53 significant bits, so an intermediate with both its top and its lowest of 64
// bits set gives true. A zero that only changes sign does not count as changed.
bool SecondRoundingChanged(const ExplainedStep &step)
{
    return step.result && step.intermediate.known &&
           !(ExactNumber::OfExtended(step.intermediate) == ExactNumber::OfDouble(*step.result));
}

QByteArray ExplanationText(const Conversion &conversion, const QByteArray &position,
                           const QByteArray &shownValue, const Explanation &explanation)
{
    const std::vector<UnitDef> &units = conversion.category.Units;
    QByteArray text = position + ": " + shownValue + ' ' + units[conversion.from].Symbol.toUtf8() +
                      " \u2192 " + units[conversion.to].Symbol.toUtf8() + " (" +
                      conversion.category.EnglishName.toUtf8() + ")\n";
    // Tested before the input, so a copied value gets this line even when its text does not read
    // as a number.
    if (explanation.copied) {
        text += Tr(QT_TRANSLATE_NOOP(
            "quantaro-convert",
            "  the base unit on both sides: no step runs, the text is copied as it was given\n"));
    } else if (explanation.input) {
        text += Filled(QT_TRANSLATE_NOOP("quantaro-convert", "  read as %1 (%2)\n"),
                       Digits(*explanation.input), Hex(*explanation.input));
    } else {
        text += Tr(QT_TRANSLATE_NOOP("quantaro-convert", "  does not read as a number\n"));
    }
    for (const ExplainedStep &step : explanation.steps) {
        text += StepText(conversion, step);
    }
    // On failure outcome.text holds the error message, which must not appear here as if it were a
    // result.
    if (explanation.outcome.ok) {
        text += explanation.outcome.text.toUtf8() + '\n';
    }
    return text;
}

// The order here is the index order that ExplanationRows fills by number, 0 for "value" to 16 for
// "error". A column added or moved here must change there too.
QByteArray ExplanationColumns()
{
    return Row({"value", "stage", "step", "unit", "operation", "constant", "constant_double",
                "left", "exact", "extended", "extended_hex", "extended_rounded", "double",
                "double_hex", "double_rounded", "text", "error"});
}

// Writes an input row, then a copy row or one row for each step, then a result or error row: a
// conversion of two steps gives four rows. Every row repeats the value's number, so rows of
// several values can be told apart.
QByteArray ExplanationRows(const Conversion &conversion, std::size_t number, const QString &value,
                           const Explanation &explanation)
{
    const QByteArray position = QByteArray::number(static_cast<qulonglong>(number));
    const std::vector<UnitDef> &units = conversion.category.Units;
    const auto row = [&](const QByteArray &stage, const QByteArray &unit) {
        // All 17 fields start empty, so a row has the same number of tabs whatever it leaves out.
        QList<QByteArray> fields(17);
        fields[0] = position;
        fields[1] = stage;
        fields[3] = unit;
        return fields;
    };
    QList<QByteArray> input = row("input", units[conversion.from].Symbol.toUtf8());
    if (explanation.input) {
        // The input's number shares the columns of a step's double, so a script can follow the
        // running value down one column. They stay blank when the text is not a number, while
        // column 15 still shows the text as given.
        input[12] = Digits(*explanation.input);
        input[13] = Hex(*explanation.input);
    }
    input[15] = Field(value);
    QByteArray rows = Row(input);
    if (explanation.copied) {
        QList<QByteArray> copy = row("copy", units[conversion.to].Symbol.toUtf8());
        copy[15] = Field(value);
        rows += Row(copy);
    }
    for (const ExplainedStep &step : explanation.steps) {
        QList<QByteArray> fields = row(step.side == ChainSide::ToBase ? "to-base" : "from-base",
                                       step.unit->Symbol.toUtf8());
        // Steps count from 0 in the record and from 1 in the output, as in the text form.
        fields[2] = QByteArray::number(step.index + 1);
        fields[4] = OperationSign(step.step->Op);
        fields[5] = step.step->Literal;
        fields[6] = Digits(step.step->Operand);
        if (step.left) {
            fields[7] = Digits(*step.left);
        }
        if (step.exact) {
            fields[8] = QByteArray::fromStdString(step.exact->Exact());
        }
        if (step.intermediate.known) {
            fields[9] = QByteArray::fromStdString(
                ExactNumber::OfExtended(step.intermediate).Significant(kExtendedDigits));
            fields[10] = QByteArray::fromStdString(HexOfExtended(step.intermediate));
            // Written only with a known intermediate, so a blank means there was none, while "0"
            // means no change was found.
            fields[11] = Flag(FirstRoundingChanged(step));
        }
        if (step.result) {
            fields[12] = Digits(*step.result);
            fields[13] = Hex(*step.result);
            fields[14] = Flag(SecondRoundingChanged(step));
            fields[15] = Field(step.text);
        }
        fields[16] = Field(step.error);
        rows += Row(fields);
    }
    QList<QByteArray> last =
        row(explanation.outcome.ok ? "result" : "error", units[conversion.to].Symbol.toUtf8());
    // The outcome has one text for both cases. It goes under "text" when the conversion worked and
    // under "error" when it did not, to match the stage named in the same row.
    last[explanation.outcome.ok ? 15 : 16] = Field(explanation.outcome.text);
    rows += Row(last);
    return rows;
}

} // namespace quantaro::shell
