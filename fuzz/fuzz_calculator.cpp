// CalculateAnswer on arbitrary terms and selector texts. Properties:
// - the outcome is a text or one of the typed errors, its class matching its message;
// - with no sign matched exactly, the answer is the first term verbatim and nothing fails;
// - with a sign matched, the outcome is the one an independent x87 reference gives (first term
//   read first, first term on the left), so "＋" adds numbers and never joins texts; the value
//   type's operation on the two doubles matches the reference in every bit;
// - a numeric answer reads back, and no floating-point fault flag is left raised.

#include "calculator/simple_calculation.h"
#include "core/quantity_value.h"
#include "fuzz_support.h"

#include <bit>

using namespace quantaro;
using namespace quantaro::fuzz;

namespace {

// The four signs and their operations, written out here rather than read from the program.
struct Sign
{
    QString glyph;
    ArithmeticOp operation;
};
const Sign kSigns[] = {{QStringLiteral("＋"), ArithmeticOp::Add},
                       {QStringLiteral("－"), ArithmeticOp::Subtract},
                       {QStringLiteral("×"), ArithmeticOp::Multiply},
                       {QStringLiteral("÷"), ArithmeticOp::Divide}};
// Near misses: half-width and other look-alikes of the signs, and the "＝" of the button.
const QString kLookAlikes[] = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                               QStringLiteral("/"), QStringLiteral("x"), QStringLiteral("＝"),
                               QStringLiteral("−"), QStringLiteral("∕")};

QString TakeSelector(FuzzedDataProvider &data, bool utf16)
{
    switch (data.ConsumeIntegralInRange<int>(0, 6)) {
    case 0:
        return kSigns[data.ConsumeIntegralInRange<int>(0, 3)].glyph;
    case 1:
        return QString();
    case 2:
        return kLookAlikes[data.ConsumeIntegralInRange<int>(0, 7)];
    case 3: // a sign with something around it
        return TakePiece(data, utf16, 8) + kSigns[data.ConsumeIntegralInRange<int>(0, 3)].glyph +
               TakePiece(data, utf16, 8);
    default:
        return TakePiece(data, utf16, 16);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const auto options = data.ConsumeIntegral<std::uint8_t>();
    const bool utf16 = (options & 1U) != 0;
    const QLocale &locale = PickLocale(static_cast<std::uint8_t>(options >> 1));
    QLocale::setDefault(locale);
    const QString selector = TakeSelector(data, utf16);
    const QString first = TakePiece(data, utf16, 256);
    const QString second = TakeText(data, utf16, data.remaining_bytes());

    bool ok = false;
    QString answer;
    Failure error;
    ClearFaultFlags();
    try {
        answer = CalculateAnswer(first, selector, second);
        ok = true;
    } catch (const Exception &e) {
        error = Classify(e);
    } catch (...) {
        Fail("the calculator threw something other than the typed errors");
    }
    RequireNoFaultFlags("a calculation");

    const QString context = QStringLiteral("%1 %2 %3: got %4")
                                .arg(Quoted(first), Quoted(selector), Quoted(second),
                                     ok ? Quoted(answer) : Describe(error));

    std::optional<ArithmeticOp> operation;
    for (const Sign &sign : kSigns) {
        if (selector == sign.glyph) {
            operation = sign.operation;
        }
    }
    if (!operation) {
        Require(ok && answer == first, "with no sign the answer is not the first term", context);
        return 0;
    }

    // The first term is read before the second, so its failure wins.
    const std::optional<double> a = ReadNumber(first, locale);
    const std::optional<double> b = a ? ReadNumber(second, locale) : std::nullopt;
    if (!a || !b) {
        Require(!ok && error == ConversionFailure(),
                "an unreadable term did not fail with the conversion error", context);
        return 0;
    }
    const Reference expected = ReferenceResult(*operation, *a, *b);
    // The answer shows 15 digits; the value type's own result must match the reference in every
    // bit (or fail the same way).
    QuantityValue value = QuantityValue::FromReal(*a);
    const QuantityValue right = QuantityValue::FromReal(*b);
    try {
        value.Apply(*operation, right);
        Require(expected.ok && std::bit_cast<std::uint64_t>(value.ToReal()) ==
                                   std::bit_cast<std::uint64_t>(expected.value),
                "the value type's result differs from the reference in its bits",
                context + QStringLiteral(": ") + Hex(value.ToReal()) +
                    QStringLiteral(", expected ") +
                    (expected.ok ? Hex(expected.value) : Describe(expected.fault)));
    } catch (const Exception &e) {
        Require(!expected.ok && Classify(e) == expected.fault,
                "the value type failed where the reference did not, or differently", context);
    }
    if (!expected.ok) {
        Require(!ok && error == expected.fault, "a different outcome than the reference's error",
                context + QStringLiteral(", expected ") + Describe(expected.fault));
        return 0;
    }
    Require(ok, "a calculation failed that the reference computes", context);
    const std::optional<QString> expectedText = WriteNumber(expected.value, locale);
    Require(expectedText && answer == *expectedText, "the answer differs from the reference",
            context + QStringLiteral(", expected ") + Hex(expected.value));
    RequireReadsBack(answer, locale, "an answer");
    return 0;
}
