// ReadNumber and WriteNumber. Properties:
// - an arbitrary text read in a point locale (en_US) and a comma locale (de_DE) gives nothing or
//   a finite double, and a double read is written as a text that reads back to a double written
//   the same way;
// - an arbitrary 8-byte double is written exactly as C's "%.15G" in the C locale writes it,
//   with the locale's decimal separator, negative zero as "0" and nothing for non-finite values;
// - neither direction leaves a floating-point fault flag raised;
// - ReadNumber gives bit for bit what the locale's own reading gives (QLocale::toDouble after the
//   full-width folding, infinities and NaNs rejected; a plain text that the locale rejects read
//   as C reads it, test::LocaleReading), with the locale given and as the default
//   locale, in C, a point locale (en_US), comma locales (de_DE; fr_FR, whose group separator is
//   not ASCII), de_CH (U+2019 groups), sv_SE (U+2212 minus, "×10^" exponent), ar_EG (native
//   digits) and en_US rejecting a zero-led exponent;
// - in all of these but the last (which rejects the "E-05" that %.15G writes), a number read is
//   written exactly as "%.15G" writes it, and its text reads back.

#include "fuzz_support.h"
#include "support/locale_reading.h"

#include <bit>
#include <cstring>

using namespace quantaro;
using namespace quantaro::fuzz;

namespace {

bool IsSignallingNaN(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    constexpr std::uint64_t kExponent = 0x7ff0000000000000;
    constexpr std::uint64_t kQuiet = 0x0008000000000000;
    constexpr std::uint64_t kMantissa = 0x000fffffffffffff;
    return (bits & kExponent) == kExponent && (bits & kMantissa) != 0 && (bits & kQuiet) == 0;
}

void RequireLocaleReading(const std::optional<double> &value, const QString &text,
                          const QLocale &locale)
{
    const std::optional<double> expected = test::LocaleReading(text, locale);
    const bool same =
        value.has_value() == expected.has_value() &&
        (!value || std::bit_cast<std::uint64_t>(*value) == std::bit_cast<std::uint64_t>(*expected));
    Require(same, "ReadNumber differs from the locale's reading",
            locale.name() + QStringLiteral(" ") + Quoted(text) + QStringLiteral(": got ") +
                (value ? Hex(*value) : QStringLiteral("nothing")) + QStringLiteral(", expected ") +
                (expected ? Hex(*expected) : QStringLiteral("nothing")));
}

// What printf("%.15G") writes in the C locale, with the locale's separator in place of '.'.
std::optional<QString> PrintfReference(double value, const QLocale &locale)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.15G", value);
    Require(length > 0 && static_cast<std::size_t>(length) < sizeof buffer, "snprintf failed");
    QString text = QString::fromLatin1(buffer, length);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

void CheckWrite(double value, const QLocale &locale)
{
    const std::optional<QString> written = WriteNumber(value, locale);
    const std::optional<QString> expected = PrintfReference(value, locale);
    Require(written == expected, "WriteNumber differs from %.15G",
            Hex(value) + QStringLiteral(": got ") +
                (written ? Quoted(*written) : QStringLiteral("nothing")) +
                QStringLiteral(", expected ") +
                (expected ? Quoted(*expected) : QStringLiteral("nothing")));
    if (written) {
        RequireReadsBack(*written, locale, "a written double");
    }
}

// The locales every text is read in, and whether the texts written in each read back.
struct ReadingLocale
{
    QLocale locale;
    bool readsBack;
};

const std::vector<ReadingLocale> &ReadingLocales()
{
    static const std::vector<ReadingLocale> locales = [] {
        QLocale strictExponent(QLocale::English, QLocale::UnitedStates);
        strictExponent.setNumberOptions(QLocale::RejectLeadingZeroInExponent);
        return std::vector<ReadingLocale>{
            {QLocale::c(), true},
            {PointLocale(), true},
            {CommaLocale(), true},
            {QLocale(QLocale::French, QLocale::France), true},
            {QLocale(QLocale::German, QLocale::Switzerland), true},
            {QLocale(QLocale::Swedish, QLocale::Sweden), true},
            {QLocale(QLocale::Arabic, QLocale::Egypt), true},
            {strictExponent, false},
        };
    }();
    return locales;
}

void CheckRead(const QString &text, const QLocale &locale, bool readsBack)
{
    const std::optional<double> value = ReadNumber(text, locale);
    RequireLocaleReading(value, text, locale);
    // The same locale as the default one, which ReadNumber resolves on its own.
    QLocale::setDefault(locale);
    RequireLocaleReading(ReadNumber(text), text, locale);
    if (!value) {
        return;
    }
    Require(std::isfinite(*value), "a text read as a non-finite number",
            Quoted(text) + QStringLiteral(" -> ") + Hex(*value));
    // Written as printf writes it (most numbers read lie where the writer works with integers),
    // and read back.
    if (readsBack) {
        CheckWrite(*value, locale);
    } else {
        Require(WriteNumber(*value, locale).has_value(), "a finite double was not written",
                Hex(*value));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const auto options = data.ConsumeIntegral<std::uint8_t>();
    if (data.remaining_bytes() >= sizeof(double) && (options & 2U) != 0) {
        double value = 0.0;
        const std::vector<std::uint8_t> raw = data.ConsumeBytes<std::uint8_t>(sizeof(double));
        std::memcpy(&value, raw.data(), sizeof value);
        ClearFaultFlags();
        CheckWrite(value, PointLocale());
        CheckWrite(value, CommaLocale());
        static const QLocale arabic(QLocale::Arabic, QLocale::Egypt); // a point of its own
        CheckWrite(value, arabic);
        // Merely comparing a signalling NaN raises the invalid flag; no text and no arithmetic
        // of the program ever makes one, so only other doubles are held to a clean state.
        if (!IsSignallingNaN(value)) {
            RequireNoFaultFlags("writing a number");
        }
    }
    const QString text = TakeText(data, (options & 1U) != 0, data.remaining_bytes());
    ClearFaultFlags();
    for (const ReadingLocale &reading : ReadingLocales()) {
        CheckRead(text, reading.locale, reading.readsBack);
    }
    RequireNoFaultFlags("reading a number");
    return 0;
}
