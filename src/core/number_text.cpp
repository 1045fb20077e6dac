#include "core/number_text.h"

#include "core/wide_integer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace quantaro {

namespace {
constexpr char16_t kFullWidthFirst = 0xFF01; // '！'
constexpr char16_t kFullWidthLast = 0xFF5E;  // '～'
constexpr char16_t kFullWidthOffset = 0xFF01 - 0x21;
constexpr char16_t kIdeographicSpace = 0x3000;

// Room for every text that std::to_chars writes for a double with 15 significant digits.
constexpr std::size_t kWrittenMax = 32;

bool IsFoldable(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= kFullWidthFirst && u <= kFullWidthLast) || u == kIdeographicSpace;
}

char16_t Folded(char16_t u)
{
    if (u >= kFullWidthFirst && u <= kFullWidthLast) {
        return static_cast<char16_t>(u - kFullWidthOffset);
    }
    return u == kIdeographicSpace ? u' ' : u;
}

bool IsDigit(char16_t u)
{
    return u >= u'0' && u <= u'9';
}

// True when the text is one of the characters given.
bool IsOneOf(const QString &text, std::initializer_list<char16_t> choices)
{
    return text.size() == 1 &&
           std::find(choices.begin(), choices.end(), text.front().unicode()) != choices.end();
}

// What reading and writing need of a locale, asked of it once. Every question put to the
// system locale goes through Qt's system-locale query (a lock and a QVariant each time), which
// costs far more than the number itself; the answers change only with the locale, or when the
// system locale's own answers change (ForgetLocaleAnswers).
struct LocaleNumbers
{
    QLocale locale;            // the locale these answers came from, kept only to compare with
    std::uint32_t answers = 0; // the value of timesForgotten when they were asked
    QString decimalPoint;      // as the locale writes it
    // The decimal point when the locale writes its numbers with ASCII digits, signs and
    // exponent, so that a text made of those alone (a "plain" text) reads as C reads it once
    // this point is '.'; 0 when the locale differs and every text is left to the locale.
    char16_t plainPoint = 0;
    // The decimal point of the plain texts that are read even when the locale rejects them
    // (ReadBackPoint), WriteNumber's among them; 0 when none are.
    char16_t readBackPoint = 0;
};

// Counts the calls of ForgetLocaleAnswers. Each thread's answers hold the count they were asked
// at, so one store reaches the answers of every thread, and a reader pays one load. Release and
// acquire: a thread that sees the new count also sees what the caller saw of the locale.
std::atomic<std::uint32_t> timesForgotten{0};

LocaleNumbers Resolve(const QLocale &locale, std::uint32_t answers)
{
    const NumberForms forms = NumberForms::Of(locale);
    return {locale, answers, forms.decimalPoint, PlainTextPoint(forms), ReadBackPoint(forms)};
}

// The answers for the locale given: asked again only when it is another locale than the last
// one (QLocale::setDefault included, which makes the default another locale), or when they
// have been forgotten since.
const LocaleNumbers &NumbersOf(const QLocale &locale)
{
    const std::uint32_t answers = timesForgotten.load(std::memory_order_acquire);
    thread_local LocaleNumbers numbers = Resolve(locale, answers);
    if (numbers.answers != answers || numbers.locale != locale) {
        numbers = Resolve(locale, answers);
    }
    return numbers;
}

// A character that no number of a locale with ASCII digits, signs and exponent holds: an ASCII
// letter other than the exponent's (the locale spells only "inf" and "nan" with letters, and
// those have no digits), or ASCII punctuation other than signs, points, commas and apostrophes
// (which some locale may take for its decimal or group separator).
bool IsStray(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
        return c != u'e' && c != u'E';
    }
    constexpr std::u16string_view kNumberPunctuation = u"+-.,'";
    return c > u' ' && c < 0x7F && !IsDigit(c) &&
           kNumberPunctuation.find(c) == std::u16string_view::npos;
}

// True when the text holds a digit and a stray character: no locale reads it, however long it is.
bool CannotBeNumber(const char16_t *u, std::size_t size, char16_t point)
{
    bool digit = false;
    bool stray = false;
    for (std::size_t i = 0; i < size && !(digit && stray); ++i) {
        const char16_t c = Folded(u[i]);
        digit = digit || IsDigit(c);
        stray = stray || (c != point && IsStray(c));
    }
    return digit && stray;
}

enum class PlainReading
{
    Read,     // the value is the locale's reading too
    Rejected, // out of range, or no number at all: the locale rejects it too
    AskQt,    // not a plain text: the locale decides
};

// Significant digits kept of a plain text. Every double and every midpoint between two
// neighbouring doubles is written exactly in fewer decimal digits than this, so cutting the
// rest and marking it with one non-zero digit rounds exactly as the whole text does.
constexpr std::size_t kSignificantKept = 780;
// Exponents beyond this lie far outside the range of a double either way.
constexpr long long kExponentLimit = 1'000'000'000;

// Most texts are short: their digits make an integer below 2^53 and their exponent is small.
// Then the integer and the power of ten are both doubles exactly, and one multiplication or
// division rounds to the nearest double as correctly as reading the whole text (Clinger's fast
// path). That needs the processor to round every operation to a double at once (no wider
// intermediate, as x87 code has), in the default rounding mode, which the program never changes.
constexpr bool kExactDoubleOperations =
    std::numeric_limits<double>::is_iec559 && FLT_EVAL_METHOD == 0;
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
constexpr std::size_t kQuickDigits = 16; // fewer than 10^16 > 2^53 fits in the integer
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads a plain text: an optional sign, digits with at most one decimal point and at least one
// digit, and an optional exponent (e or E, an optional sign, digits); ASCII or full-width, of
// any length, in one pass and without allocating. Anything else, blanks and group separators
// included, is left to the locale.
PlainReading ReadPlain(const QString &text, char16_t point, double &value)
{
    const auto *u = reinterpret_cast<const char16_t *>(text.constData());
    const auto size = static_cast<std::size_t>(text.size());
    const auto at = [&](std::size_t k) { return k < size ? Folded(u[k]) : char16_t{0}; };
    // The number is written again as [-]DIGITSeEXPONENT, DIGITS without leading zeros.
    std::array<char, kSignificantKept + 32> ascii; // filled as the text is read
    std::size_t out = 0;
    std::size_t i = 0;
    if (at(i) == u'+') {
        ++i; // C's reading takes no plus sign; the locale's does
    } else if (at(i) == u'-') {
        ascii[out++] = '-';
        ++i;
    }
    const std::size_t digitsStart = out;
    long long exponent = 0;    // of the last digit kept
    std::uint64_t integer = 0; // the digits kept, while there are at most kQuickDigits
    bool anyDigit = false;
    bool pointSeen = false;
    bool cut = false; // a non-zero digit beyond those kept
    for (; i < size; ++i) {
        const char16_t c = Folded(u[i]);
        if (IsDigit(c)) {
            anyDigit = true;
            const std::size_t kept = out - digitsStart;
            if (kept == 0 && c == u'0') {
                exponent -= pointSeen ? 1 : 0;
            } else if (kept < kSignificantKept) {
                ascii[out++] = static_cast<char>(c);
                integer = kept < kQuickDigits ? integer * 10 + (c - u'0') : integer;
                exponent -= pointSeen ? 1 : 0;
            } else {
                cut = cut || c != u'0';
                exponent += pointSeen ? 0 : 1;
            }
        } else if (c == point && !pointSeen) {
            pointSeen = true;
        } else {
            break;
        }
    }
    const auto notPlain = [&]() {
        return CannotBeNumber(u, size, point) ? PlainReading::Rejected : PlainReading::AskQt;
    };
    if (!anyDigit) {
        return notPlain();
    }
    long long written = 0;
    if (i < size) {
        const char16_t e = Folded(u[i]);
        if (e != u'e' && e != u'E') {
            return notPlain();
        }
        ++i;
        const bool negative = at(i) == u'-';
        if (at(i) == u'+' || at(i) == u'-') {
            ++i;
        }
        if (i == size) {
            return PlainReading::AskQt;
        }
        for (; i < size; ++i) {
            const char16_t c = Folded(u[i]);
            if (!IsDigit(c)) {
                return notPlain();
            }
            written = std::min(written * 10 + (c - u'0'), kExponentLimit);
        }
        written = negative ? -written : written;
    }
    const bool nonZero = out != digitsStart;
    if (!nonZero) {
        value = digitsStart != 0 ? -0.0 : 0.0; // "-0" is negative zero
        return PlainReading::Read;
    }
    const std::size_t kept = out - digitsStart;
    const long long quickExponent = exponent + written;
    if (kExactDoubleOperations && kept <= kQuickDigits && integer <= kExactIntegerLimit &&
        quickExponent >= -22 && quickExponent <= 22) {
        const auto whole = static_cast<double>(integer);
        const double power = kExactPowersOfTen[static_cast<std::size_t>(std::abs(quickExponent))];
        const double magnitude = quickExponent < 0 ? whole / power : whole * power;
        value = digitsStart != 0 ? -magnitude : magnitude;
        return PlainReading::Read;
    }
    if (cut) {
        ascii[out++] = '1';
        exponent -= 1;
    }
    exponent = std::clamp(exponent + written, -kExponentLimit, kExponentLimit);
    ascii[out++] = 'e';
    const auto [end, ec] = std::to_chars(ascii.data() + out, ascii.data() + ascii.size(), exponent);
    if (ec != std::errc()) {
        return PlainReading::AskQt;
    }
    const auto [readEnd, readError] =
        std::from_chars(ascii.data(), end, value, std::chars_format::general);
    if (readEnd != end) {
        return PlainReading::AskQt;
    }
    // Beyond the largest double, or a non-zero number that comes out as zero.
    if (readError == std::errc::result_out_of_range || !std::isfinite(value) || value == 0.0) {
        return PlainReading::Rejected;
    }
    return readError == std::errc() ? PlainReading::Read : PlainReading::AskQt;
}

constexpr int kWrittenDigits = 15;

// The %.15G text of a finite non-zero double, written from its 15 significant digits (no
// trailing zeros) and the decimal exponent of the first one: '.' as the point, 'E' for the
// exponent.
std::size_t WriteGeneral(bool negative, const char *digits, int count, int exponent,
                         std::array<char, kWrittenMax> &buffer)
{
    char *out = buffer.data();
    if (negative) {
        *out++ = '-';
    }
    if (exponent < -4 || exponent >= kWrittenDigits) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            *out++ = '0';
        }
        out = std::to_chars(out, buffer.data() + buffer.size(), magnitude).ptr;
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        out = std::copy(digits, digits + std::min(count, whole), out);
        out = std::fill_n(out, std::max(0, whole - count), '0');
        if (count > whole) {
            *out++ = '.';
            out = std::copy(digits + whole, digits + count, out);
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(digits, digits + count, out);
    }
    return static_cast<std::size_t>(out - buffer.data());
}

// The 15 significant digits of a normal double from its shortest round-trip digits, which
// to_chars finds much faster than it rounds to a given precision; false when those digits lie
// too near a halfway point between two 15-digit numbers to tell which way the double rounds.
//
// A normal double lies within 2^-53 of its value from its shortest digits. With 15 or fewer of
// them, that is far inside half a unit of the 15th digit, so they are the 15 digits. With 16 or
// 17, the double lies within 11.2 units of the 17th digit of them, so the 16th and 17th digits
// decide the rounding unless they are within that distance of 50.
bool ShortestDigits(double value, std::array<char, 20> &digits, int &count, int &exponent)
{
    std::array<char, kWrittenMax> text{};
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                         std::chars_format::scientific);
    if (ec != std::errc()) {
        return false;
    }
    // d[.ddd]e±XX
    const char *e = std::find(text.data(), end, 'e');
    count = 0;
    for (const char *p = text.data(); p != e; ++p) {
        if (*p != '.') {
            digits[static_cast<std::size_t>(count++)] = *p;
        }
    }
    const char *exponentStart = e + 1 + (e[1] == '+' ? 1 : 0);
    if (std::from_chars(exponentStart, end, exponent).ec != std::errc()) {
        return false;
    }
    if (count > kWrittenDigits) {
        const int tail = (digits[15] - '0') * 10 + (count > 16 ? digits[16] - '0' : 0);
        if (tail >= 39 && tail <= 61) {
            return false;
        }
        count = kWrittenDigits;
        if (tail > 50) {
            int i = count - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i--)] = '0';
            }
            if (i < 0) {
                digits[0] = '1'; // 999...9 rounded up: one digit more, the rest zeros
                ++exponent;
            } else {
                ++digits[static_cast<std::size_t>(i)];
            }
        }
    }
    while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') {
        --count;
    }
    return true;
}

// 5^0 to 5^27, the powers of five below 2^63.
constexpr std::array<std::uint64_t, 28> kPowersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t &entry : powers) {
        entry = power;
        power *= 5;
    }
    return powers;
}();
constexpr std::uint64_t kFifteenDigitsLow = 100'000'000'000'000;   // 10^14
constexpr std::uint64_t kFifteenDigitsEnd = 1'000'000'000'000'000; // 10^15

// The 15 significant digits of a double from 10^-13 up to below 10^15, worked out exactly with
// integers, as printf rounds them (to nearest, an exact tie to even); false outside that range.
//
// The double is m * 2^e (m below 2^53, e negative there). Its digits are m * 10^p / 2^-e for the
// p that puts the quotient between 10^14 and 10^15; with p from 0 to 27, m * 5^p fits in 128
// bits, so the quotient and the remainder that decides the rounding are both exact.
bool FifteenDigits(double magnitude, std::array<char, 20> &digits, int &count, int &exponent)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    if (biased == 0) {
        return false; // a subnormal, far below the range
    }
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;
    // floor(log10(2^(e + 52))): the decimal exponent of the double, or one less.
    int decimal = ((e + 52) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = 14 - decimal;
        const int shift = -(p + e); // quotient = m * 5^p / 2^shift
        if (p < 0 || p >= static_cast<int>(kPowersOfFive.size()) || shift <= 0 || shift >= 128) {
            return false;
        }
        const wide::Uint128 product = wide::Multiply(m, kPowersOfFive[static_cast<std::size_t>(p)]);
        // The quotient, and the remainder moved up to the top bits: 2^127 is exactly a half.
        const wide::Uint128 rest = wide::ShiftLeft(product, 128 - shift);
        std::uint64_t quotient = 0;
        if (shift >= 64) {
            quotient = product.high >> (shift - 64);
        } else if ((product.high >> shift) == 0) {
            quotient = (product.high << (64 - shift)) | (product.low >> shift);
        } else {
            quotient = kFifteenDigitsEnd; // beyond 64 bits: p is too big
        }
        if (quotient >= kFifteenDigitsEnd) {
            ++decimal;
            continue;
        }
        if (quotient < kFifteenDigitsLow) {
            --decimal;
            continue;
        }
        constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
        const bool above = rest.high > kHalf || (rest.high == kHalf && rest.low != 0);
        const bool tie = rest.high == kHalf && rest.low == 0;
        if (above || (tie && (quotient & 1) != 0)) {
            ++quotient;
        }
        if (quotient == kFifteenDigitsEnd) {
            quotient = kFifteenDigitsLow; // 999...9 rounded up: one digit more, the rest zeros
            ++decimal;
        }
        for (int i = kWrittenDigits - 1; i >= 0; --i) {
            digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + quotient % 10);
            quotient /= 10;
        }
        count = kWrittenDigits;
        while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') {
            --count;
        }
        exponent = decimal;
        return true;
    }
    return false;
}

// The %.15G text of a finite non-zero double, with '.' as its point and 'E' for the exponent.
std::size_t WriteAscii(double value, std::array<char, kWrittenMax> &buffer)
{
    std::array<char, 20> digits{};
    int count = 0;
    int exponent = 0;
    if (FifteenDigits(std::fabs(value), digits, count, exponent) ||
        (std::isnormal(value) && ShortestDigits(value, digits, count, exponent))) {
        return WriteGeneral(std::signbit(value), digits.data(), count, exponent, buffer);
    }
    // to_chars follows the %.15G rules exactly and, unlike printf, ignores the C locale.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, kWrittenDigits);
    if (ec != std::errc()) {
        return 0;
    }
    std::replace(buffer.data(), end, 'e', 'E');
    return static_cast<std::size_t>(end - buffer.data());
}

} // namespace

NumberForms NumberForms::Of(const QLocale &locale)
{
    return {locale.decimalPoint(), locale.groupSeparator(), locale.zeroDigit(),
            locale.negativeSign(), locale.positiveSign(),   locale.exponential(),
            locale.numberOptions()};
}

char16_t ReadBackPoint(const NumberForms &forms)
{
    // Options that make the locale reject some plain texts (trailing zeros, a zero-led
    // exponent) are the caller's choice: such a text stays rejected.
    constexpr auto kWritingOnly = QLocale::OmitGroupSeparator | QLocale::OmitLeadingZeroInExponent |
                                  QLocale::IncludeTrailingZeroesAfterDot;
    const QString &point = forms.decimalPoint;
    const bool usable = point.size() == 1 && !IsDigit(point.front().unicode()) &&
                        !IsOneOf(point, {u'+', u'-', u'e', u'E'}) &&
                        point != forms.groupSeparator && (forms.options & ~kWritingOnly) == 0;
    return usable ? point.front().unicode() : char16_t{0};
}

char16_t PlainTextPoint(const NumberForms &forms)
{
    const char16_t point = ReadBackPoint(forms);
    const bool asciiForms =
        forms.zeroDigit == QLatin1String("0") && forms.negativeSign == QLatin1String("-") &&
        forms.positiveSign == QLatin1String("+") && IsOneOf(forms.exponential, {u'e', u'E'});
    // A text that holds the group separator is left to the locale, unless CannotBeNumber finds a
    // stray character in it first: no character of the separator may be one (nor look like part
    // of a plain number).
    const QString &group = forms.groupSeparator;
    const bool groupApart = std::none_of(group.cbegin(), group.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return IsStray(u) || IsDigit(u) || u == u'+' || u == u'-' || u == u'e' || u == u'E';
    });
    return asciiForms && point != 0 && point < 0x80 && groupApart ? point : char16_t{0};
}

void ForgetLocaleAnswers()
{
    timesForgotten.fetch_add(1, std::memory_order_release);
}

QString FoldFullWidth(const QString &text)
{
    // Most texts are plain ASCII: copy only when something is to be folded.
    if (std::none_of(text.cbegin(), text.cend(), IsFoldable)) {
        return text;
    }
    QString folded = text;
    for (QChar &c : folded) {
        c = QChar(Folded(c.unicode()));
    }
    return folded;
}

std::optional<double> ReadNumber(const QString &text, const QLocale &locale)
{
    const LocaleNumbers &numbers = NumbersOf(locale);
    double value = 0.0;
    if (numbers.plainPoint != 0) {
        switch (ReadPlain(text, numbers.plainPoint, value)) {
        case PlainReading::Read:
            return value;
        case PlainReading::Rejected:
            return std::nullopt;
        case PlainReading::AskQt:
            break;
        }
    }
    bool ok = false;
    const QString folded = FoldFullWidth(text);
    value = locale.toDouble(folded, &ok);
    if (ok) {
        // Qt reads "inf" and "nan" as numbers; the program never computes with them.
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    // Where the locale writes numbers otherwise, what it takes of a plain text differs between
    // Qt versions: Qt 6.8 takes no "E" from a locale whose exponent is another one (ar_EG's
    // U+0623 U+0633, sv_SE's "×10^"), though it takes ASCII digits and signs there. The numbers
    // WriteNumber writes in that locale must read back all the same, with blanks around them as
    // the locale takes them.
    if (numbers.plainPoint == 0 && numbers.readBackPoint != 0 &&
        ReadPlain(folded.trimmed(), numbers.readBackPoint, value) == PlainReading::Read) {
        return value;
    }
    return std::nullopt;
}

bool WriteNumber(double value, const QLocale &locale, QString &text)
{
    if (!std::isfinite(value)) {
        return false;
    }
    std::array<char, kWrittenMax> buffer{};
    std::size_t length = 1;
    if (value == 0.0) {
        buffer[0] = '0'; // also for negative zero
    } else {
        length = WriteAscii(value, buffer);
        if (length == 0) {
            return false;
        }
    }
    const QString &decimalPoint = NumbersOf(locale).decimalPoint;
    const auto point = std::find(buffer.data(), buffer.data() + length, '.');
    const bool hasPoint = point != buffer.data() + length;
    text.resize(static_cast<qsizetype>(length) + (hasPoint ? decimalPoint.size() - 1 : 0));
    QChar *out = text.data();
    for (const char *p = buffer.data(); p != buffer.data() + length; ++p) {
        if (p == point) {
            out = std::copy(decimalPoint.cbegin(), decimalPoint.cend(), out);
        } else {
            *out++ = QLatin1Char(*p);
        }
    }
    return true;
}

std::optional<QString> WriteNumber(double value, const QLocale &locale)
{
    QString text;
    if (!WriteNumber(value, locale, text)) {
        return std::nullopt;
    }
    return text;
}

} // namespace quantaro
