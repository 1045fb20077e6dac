#pragma once

// What the fuzz targets share: turning bytes into texts, the five errors (their messages are the
// tests' own copy) and the class each belongs to, the x87 reference for one arithmetic operation,
// and the floating-point flags that no action may leave behind.

#include "core/errors.h"
#include "core/number_text.h"
#include "reference/x87_arithmetic.h"
#include "support/expected_messages.h"

#include <QLocale>
#include <QString>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <vector>

namespace quantaro::fuzz {

[[noreturn]] inline void Fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "PROPERTY VIOLATED: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

inline void Require(bool condition, const char *what, const QString &detail = QString())
{
    if (!condition) {
        Fail(what, detail);
    }
}

inline QString Quoted(const QString &text)
{
    QString shown;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f && u != u'\\') {
            shown += c;
        } else {
            shown += QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QLatin1Char('0'));
        }
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

inline QString Hex(double value)
{
    return QString::asprintf("%a (%.17g)", value, value);
}

// The text of the remaining bytes, read either as UTF-8 (invalid sequences become U+FFFD, as a
// paste would) or as raw UTF-16 code units (lone surrogates included).
inline QString TakeText(FuzzedDataProvider &data, bool utf16, std::size_t maxBytes)
{
    const std::string bytes = data.ConsumeBytesAsString(maxBytes);
    if (!utf16) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() / 2));
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        text += QChar(unit);
    }
    return text;
}

inline const QLocale &PointLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

inline const QLocale &CommaLocale()
{
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

// An error as the fuzz targets compare it: its class and its message.
struct Failure
{
    ErrorKind kind = ErrorKind::EVariantError;
    QString message = test::expected::kConversionFailed;

    bool operator==(const Failure &) const = default;
};

inline Failure ConversionFailure()
{
    return {ErrorKind::EVariantError, test::expected::kConversionFailed};
}

inline Failure InvalidOperationFailure()
{
    return {ErrorKind::EVariantError, test::expected::kInvalidVariantOperation};
}

inline QString Describe(const Failure &failure)
{
    return QString::fromLatin1(ErrorClassName(failure.kind)) + QStringLiteral(": ") +
           failure.message;
}

// The five errors a user action can end with, each message with the one class it belongs to.
// Requires the error to be one of them.
inline Failure Classify(const Exception &error)
{
    const Failure known[] = {
        ConversionFailure(),
        InvalidOperationFailure(),
        {ErrorKind::EZeroDivide, test::expected::kZeroDivide},
        {ErrorKind::EInvalidOp, test::expected::kInvalidOp},
        {ErrorKind::EOverflow, test::expected::kOverflow},
    };
    const Failure actual{error.Kind(), error.Message()};
    for (const Failure &failure : known) {
        if (failure.message == actual.message) {
            Require(failure.kind == actual.kind, "a message raised with a class not its own",
                    Describe(actual));
            return actual;
        }
    }
    Fail("an error with a message outside the five", Quoted(actual.message));
}

constexpr int kFaultFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

inline void ClearFaultFlags()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

inline void RequireNoFaultFlags(const char *after)
{
    const int raised = std::fetestexcept(kFaultFlags);
    Require(raised == 0, "floating-point fault flags left raised",
            QStringLiteral("after %1: divbyzero=%2 invalid=%3 overflow=%4")
                .arg(QString::fromLatin1(after))
                .arg((raised & FE_DIVBYZERO) != 0)
                .arg((raised & FE_INVALID) != 0)
                .arg((raised & FE_OVERFLOW) != 0));
}

// One operation as the x87 unit does it (the program's reference arithmetic, independent of its
// integer engine); the flags the x87 unit raises are cleared again.
#ifndef QUANTARO_HAVE_X87_ORACLE
#error "the fuzz targets need the x87 reference arithmetic"
#endif

struct Reference
{
    double value = 0.0;
    bool ok = false;
    Failure fault; // when !ok
};

inline Reference ReferenceResult(ArithmeticOp op, double left, double right)
{
    const ArithmeticResult computed = ComputeExtendedX87(op, left, right);
    ClearFaultFlags();
    Reference result;
    switch (computed.fault) {
    case ArithmeticFault::None:
        result.value = computed.value;
        result.ok = true;
        break;
    case ArithmeticFault::ZeroDivide:
        result.fault = {ErrorKind::EZeroDivide, test::expected::kZeroDivide};
        break;
    case ArithmeticFault::InvalidOp:
        result.fault = {ErrorKind::EInvalidOp, test::expected::kInvalidOp};
        break;
    case ArithmeticFault::Overflow:
        result.fault = {ErrorKind::EOverflow, test::expected::kOverflow};
        break;
    }
    return result;
}

// The largest doubles are written as 1.79769313486232E+308, which lies beyond the range of a
// double and so does not read back; every other finite double's text does.
inline bool IsLargestDoubleText(const QString &text, const QLocale &locale)
{
    QString expected = QStringLiteral("1.79769313486232E+308");
    expected.replace(QLatin1Char('.'), locale.decimalPoint());
    return text == expected || text == QLatin1Char('-') + expected;
}

// A rendered real reads back as a double whose rendering is the same text.
inline void RequireReadsBack(const QString &text, const QLocale &locale, const char *where)
{
    const std::optional<double> back = ReadNumber(text, locale);
    if (!back) {
        Require(IsLargestDoubleText(text, locale), where,
                QStringLiteral("rendered text does not read back: ") + Quoted(text));
        return;
    }
    const std::optional<QString> again = WriteNumber(*back, locale);
    Require(again && *again == text, where,
            QStringLiteral("text %1 reads back as %2, written %3")
                .arg(Quoted(text), Hex(*back), again ? Quoted(*again) : QStringLiteral("nothing")));
}

// A piece of text of random length (libFuzzer's escaping of the separator), as UTF-8 or UTF-16.
inline QString TakePiece(FuzzedDataProvider &data, bool utf16, std::size_t maxBytes)
{
    const std::string bytes = data.ConsumeRandomLengthString(maxBytes);
    FuzzedDataProvider piece(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    return TakeText(piece, utf16, bytes.size());
}

// The locale of one run: a point locale, a comma locale, or one with a non-ASCII group separator.
inline const QLocale &PickLocale(std::uint8_t choice)
{
    static const QLocale french(QLocale::French, QLocale::France);
    switch (choice % 3) {
    case 0:
        return PointLocale();
    case 1:
        return CommaLocale();
    default:
        return french;
    }
}

} // namespace quantaro::fuzz
