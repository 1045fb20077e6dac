#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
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

// What reading and writing need of a locale, asked of it once. Every question put to the
// system locale goes through Qt's system-locale query (a lock and a QVariant each time), which
// costs far more than the number itself; the answers cannot change while the locale is the same.
struct LocaleNumbers
{
    QLocale locale;       // the locale these answers came from, kept only to compare with
    QString decimalPoint; // as the locale writes it
    // The decimal point when the locale writes its numbers with ASCII digits, signs and
    // exponent, so that a text made of those alone (a "plain" text) reads as C reads it once
    // this point is '.'; 0 when the locale differs and every text is left to the locale.
    char16_t plainPoint = 0;
};

LocaleNumbers Resolve(const QLocale &locale)
{
    LocaleNumbers numbers{locale, locale.decimalPoint(), 0};
    const auto isOneOf = [](const QString &text, std::initializer_list<char16_t> forms) {
        return text.size() == 1 &&
               std::find(forms.begin(), forms.end(), text.front().unicode()) != forms.end();
    };
    // Options that make the locale reject some plain texts (trailing zeros, a zero-led
    // exponent) leave the whole reading to it.
    constexpr auto kWritingOnly = QLocale::OmitGroupSeparator | QLocale::OmitLeadingZeroInExponent |
                                  QLocale::IncludeTrailingZeroesAfterDot;
    const QString group = locale.groupSeparator();
    const bool asciiForms = locale.zeroDigit() == QLatin1String("0") &&
                            locale.negativeSign() == QLatin1String("-") &&
                            locale.positiveSign() == QLatin1String("+") &&
                            isOneOf(locale.exponential(), {u'e', u'E'}) &&
                            (locale.numberOptions() & ~kWritingOnly) == 0;
    const QString point = numbers.decimalPoint;
    const bool plainPoint = point.size() == 1 && point.front().unicode() < 0x80 &&
                            !IsDigit(point.front().unicode()) &&
                            !isOneOf(point, {u'+', u'-', u'e', u'E'}) && point != group;
    const bool groupApart = group.size() != 1 || !(IsDigit(group.front().unicode()) ||
                                                   isOneOf(group, {u'+', u'-', u'e', u'E'}));
    if (asciiForms && plainPoint && groupApart) {
        numbers.plainPoint = point.front().unicode();
    }
    return numbers;
}

// The answers for the locale given: asked again only when it is another locale than the last
// one (QLocale::setDefault included, which makes the default another locale).
const LocaleNumbers &NumbersOf(const QLocale &locale)
{
    thread_local LocaleNumbers numbers = Resolve(locale);
    if (numbers.locale != locale) {
        numbers = Resolve(locale);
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
    long long exponent = 0; // of the last digit kept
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

// The %.15G text of a finite non-zero double, with '.' as its point and 'E' for the exponent.
std::size_t WriteAscii(double value, std::array<char, kWrittenMax> &buffer)
{
    std::array<char, 20> digits{};
    int count = 0;
    int exponent = 0;
    if (std::isnormal(value) && ShortestDigits(value, digits, count, exponent)) {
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
    value = locale.toDouble(FoldFullWidth(text), &ok);
    // Qt reads "inf" and "nan" as numbers; the program never computes with them.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<QString> WriteNumber(double value, const QLocale &locale)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    if (value == 0.0) {
        return QStringLiteral("0"); // also for negative zero
    }
    std::array<char, kWrittenMax> buffer{};
    const std::size_t length = WriteAscii(value, buffer);
    if (length == 0) {
        return std::nullopt;
    }
    const QString &decimalPoint = NumbersOf(locale).decimalPoint;
    const auto point = std::find(buffer.data(), buffer.data() + length, '.');
    const bool hasPoint = point != buffer.data() + length;
    QString text(static_cast<qsizetype>(length) + (hasPoint ? decimalPoint.size() - 1 : 0),
                 Qt::Uninitialized);
    QChar *out = text.data();
    for (const char *p = buffer.data(); p != buffer.data() + length; ++p) {
        if (p == point) {
            out = std::copy(decimalPoint.cbegin(), decimalPoint.cend(), out);
        } else {
            *out++ = QLatin1Char(*p);
        }
    }
    return text;
}

} // namespace quantaro
