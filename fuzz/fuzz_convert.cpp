// ConvertQuantity on arbitrary categories, flag vectors and input texts. Properties:
// - the outcome is a text or one of the five typed errors, its class matching its message;
// - the outcome is the one an independent reference gives: the same flag rules, each step one
//   x87 operation rounded to a double, the same first error;
// - with no step run the input comes back verbatim; a real result's text reads back;
// - converting twice gives the same outcome, and no floating-point fault flag is left raised.

#include "conversion/convert_quantity.h"
#include "fuzz_support.h"

#include <bit>

using namespace quantaro;
using namespace quantaro::fuzz;

namespace {

// The result of one conversion, filled in by both the reference and the real code so that the two
// can be compared. error counts only when ok is false, text only when it is true, and real only
// when isReal is set as well.
struct Outcome
{
    bool ok = false;
    QString text;
    Failure error;
    double real = 0.0;
    bool isReal = false;
};

std::vector<bool> TakeFlags(FuzzedDataProvider &data)
{
    // Any length, including none and more than the category's units.
    const auto count = data.ConsumeIntegralInRange<std::size_t>(0, 7);
    // Read even when count is 0. Bit i becomes flag i and the bits beyond count are dropped: count
    // 3 with bits 00001101 gives true, false, true.
    const auto bits = data.ConsumeIntegral<std::uint8_t>();
    std::vector<bool> flags(count);
    for (std::size_t i = 0; i < count; ++i) {
        flags[i] = ((bits >> i) & 1U) != 0;
    }
    return flags;
}

// An index past the end counts as not set, so a vector shorter than the unit list is valid.
bool Set(const std::vector<bool> &flags, std::size_t index)
{
    return index < flags.size() && flags[index];
}

// The reference: the conversion procedure written out with the x87 reference arithmetic.
Outcome Expected(const UnitCategory &category, const QString &input, const std::vector<bool> &from,
                 const std::vector<bool> &to, const QLocale &locale)
{
    // Empty means no from unit has been applied, Text that the input has not been read as a number
    // yet, Real that at least one step has run.
    enum class Kind
    {
        Empty,
        Text,
        Real
    };
    struct Value
    {
        Kind kind = Kind::Empty;
        double real = 0.0;
    };
    Outcome failed;
    // Runs one chain on value in place; on false the reason is in failed. The input is read only
    // when a first step needs it, so an empty chain accepts even unreadable text and leaves it as
    // Text.
    const auto applyChain = [&](Value &value, const ConversionChain &chain) -> bool {
        for (const ConversionStep &step : chain) {
            // Checked inside the loop: an Empty value fails only if there is a step to run.
            if (value.kind == Kind::Empty) {
                failed.error = InvalidOperationFailure();
                return false;
            }
            if (value.kind == Kind::Text) {
                const std::optional<double> number = ReadNumber(input, locale);
                if (!number) {
                    failed.error = ConversionFailure();
                    return false;
                }
                value = {Kind::Real, *number};
            }
            const Reference r = ReferenceResult(step.Op, value.real, step.Operand);
            if (!r.ok) {
                failed.error = r.fault;
                return false;
            }
            // Stored as a double after each step, so the next one starts from the rounded value.
            value.real = r.value;
        }
        return true;
    };

    Value working;
    // Every set unit starts again from the input text, so the last one set decides the result. The
    // earlier ones still run, because their errors end the conversion first.
    for (std::size_t i = 0; i < category.Units.size(); ++i) {
        if (Set(from, i)) {
            Value temporary{Kind::Text, 0.0};
            if (!applyChain(temporary, category.Units[i].ToBase)) {
                return failed;
            }
            working = temporary;
        }
    }
    // Starts at 1, as a set flag for the base unit has no effect on this side. Unlike above, the
    // units build on each other: if units 1 and 2 multiplied by 10 and by 3, a working value of 2
    // would become 20 and then 60.
    for (std::size_t i = 1; i < category.Units.size(); ++i) {
        if (Set(to, i)) {
            Value temporary = working;
            if (!applyChain(temporary, category.Units[i].FromBase)) {
                return failed;
            }
            working = temporary;
        }
    }
    Outcome outcome;
    outcome.ok = true;
    switch (working.kind) {
    // With no from unit and no step the conversion succeeds with an empty text.
    case Kind::Empty:
        break;
    case Kind::Text:
        outcome.text = input;
        break;
    case Kind::Real:
        outcome.isReal = true;
        outcome.real = working.real;
        // WriteNumber gives nothing for a non-finite value; the marker keeps the text comparison
        // defined.
        outcome.text = WriteNumber(working.real, locale).value_or(QStringLiteral("<non-finite>"));
        break;
    }
    return outcome;
}

// Runs the real conversion and turns what it returns or throws into an Outcome. No locale is
// passed, so the default locale must already be the one given to Expected.
Outcome Actual(const UnitCategory &category, const QString &input, const std::vector<bool> &from,
               const std::vector<bool> &to)
{
    Outcome outcome;
    try {
        const QuantityValue value = ConvertQuantityToValue(category, input, from, to);
        outcome.isReal = value.Kind() == ValueKind::Real;
        if (outcome.isReal) {
            outcome.real = value.ToReal();
            Require(std::isfinite(outcome.real), "a conversion stored a non-finite real",
                    Hex(outcome.real));
        }
        // Writing the text is inside the try block too, so an error there is also an outcome; ok
        // is set last for that reason.
        outcome.text = value.ToText();
        outcome.ok = true;
    } catch (const Exception &error) {
        outcome.error = Classify(error);
    } catch (...) {
        Fail("a conversion threw something other than the typed errors");
    }
    return outcome;
}

QString Describe(const Outcome &outcome)
{
    if (!outcome.ok) {
        return Describe(outcome.error);
    }
    // The bits are shown beside the text because different doubles can have the same text.
    return Quoted(outcome.text) + (outcome.isReal ? QStringLiteral(" = ") + Hex(outcome.real)
                                                  : QStringLiteral(" (no real)"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const auto &categories = UnitCatalogue::Categories();
    Require(categories.size() == kQuantityCount, "the catalogue does not hold every quantity");
    const auto quantity =
        static_cast<Quantity>(data.ConsumeIntegralInRange<std::size_t>(0, kQuantityCount - 1));
    const UnitCategory &category = UnitCatalogue::Category(quantity);
    // The order of these reads fixes what each input byte means; changing it makes saved inputs
    // decode to other cases.
    const std::vector<bool> from = TakeFlags(data);
    const std::vector<bool> to = TakeFlags(data);
    const auto options = data.ConsumeIntegral<std::uint8_t>();
    // Bit 0 of options chooses the text decoding and the rest the locale: 5 gives bit 0 set and
    // locale selector 2.
    const QLocale &locale = PickLocale(static_cast<std::uint8_t>(options >> 1));
    QLocale::setDefault(locale);
    const QString input = TakeText(data, (options & 1U) != 0, data.remaining_bytes());

    // Cleared just before the first run and checked right after it, before the reference does its
    // own arithmetic.
    ClearFaultFlags();
    const Outcome actual = Actual(category, input, from, to);
    RequireNoFaultFlags("a conversion");
    // The same arguments again: a different outcome would mean that something carried over from
    // the first run.
    const Outcome again = Actual(category, input, from, to);
    Require(again.ok == actual.ok && again.text == actual.text && again.error == actual.error,
            "converting twice gave two outcomes",
            Describe(actual) + QStringLiteral(" / ") + Describe(again));

    const Outcome expected = Expected(category, input, from, to, locale);
    const QString context =
        QStringLiteral("category %1, input %2: got %3, expected %4")
            .arg(category.PageCaption, Quoted(input), Describe(actual), Describe(expected));
    // Compared first, because it decides whether the errors or the values are worth comparing.
    Require(actual.ok == expected.ok, "success or failure differs from the reference", context);
    if (!actual.ok) {
        Require(actual.error == expected.error, "a different error than the reference", context);
        return 0;
    }
    Require(actual.isReal == expected.isReal, "result kind differs from the reference", context);
    Require(actual.text == expected.text, "output text differs from the reference", context);
    if (actual.isReal) {
        // Stricter than the text: 0.1 + 0.2 and 0.3 both show as 0.3 with 15 digits but differ in
        // their bits. It also tells negative zero from zero, which == does not.
        Require(std::bit_cast<std::uint64_t>(actual.real) ==
                    std::bit_cast<std::uint64_t>(expected.real),
                "result bits differ from the reference", context);
        RequireReadsBack(actual.text, locale, "a converted value");
    }
    // The base unit alone on the from side and no other unit on the to side: no step runs.
    bool otherUnitSet = false;
    // Starts at 1 on both sides; the to flag of the base unit is left out because it runs no step.
    for (std::size_t i = 1; i < category.Units.size(); ++i) {
        otherUnitSet = otherUnitSet || Set(from, i) || Set(to, i);
    }
    // Compares with the input itself and not with the reference, so a mistake shared by both would
    // still show. It relies on the first unit having an empty ToBase chain.
    if (Set(from, 0) && !otherUnitSet) {
        Require(!actual.isReal && actual.text == input, "no step ran but the text changed",
                context);
    }
    return 0;
}
