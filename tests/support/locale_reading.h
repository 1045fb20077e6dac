#pragma once

// What ReadNumber must give for a text in a locale, worked out with Qt alone: the locale's own
// reading (QLocale::toDouble after the full-width folding), nothing for an infinity or a NaN.
// Where the locale rejects a plain text (ASCII digits, at most one of its decimal separator, an
// exponent e or E; blanks around it), and sets no option that rejects such texts, the text
// reads as the C locale reads it with '.' for the separator: the numbers written in that locale
// read back whatever Qt's version takes of its exponent.

#include "core/number_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <optional>

namespace quantaro::test {

inline std::optional<double> FiniteReading(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

inline std::optional<double> LocaleReading(const QString &text, const QLocale &locale)
{
    if (const std::optional<double> read = FiniteReading(FoldFullWidth(text), locale)) {
        return read;
    }
    const QString folded = FoldFullWidth(text).trimmed(); // blanks around, as the locale takes
    constexpr auto kRejecting = QLocale::RejectGroupSeparator |
                                QLocale::RejectLeadingZeroInExponent |
                                QLocale::RejectTrailingZeroesAfterDot;
    const QString point = locale.decimalPoint();
    if ((locale.numberOptions() & kRejecting) != 0 || point.size() != 1 ||
        point == locale.groupSeparator()) {
        return std::nullopt;
    }
    // Another point than the locale's makes the text no plain text of it.
    if (point != QLatin1String(".") && folded.contains(QLatin1Char('.'))) {
        return std::nullopt;
    }
    const QString asC = QString(folded).replace(point, QStringLiteral("."));
    static const QRegularExpression plain(
        QStringLiteral(R"(\A[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?\z)"));
    if (!plain.match(asC).hasMatch()) {
        return std::nullopt;
    }
    return FiniteReading(asC, QLocale::c());
}

} // namespace quantaro::test
