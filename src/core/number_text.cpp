#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quantaro {

namespace {
constexpr char16_t kFullWidthFirst = 0xFF01; // '！'
constexpr char16_t kFullWidthLast = 0xFF5E;  // '～'
constexpr char16_t kFullWidthOffset = 0xFF01 - 0x21;
constexpr char16_t kIdeographicSpace = 0x3000;
} // namespace

namespace {
bool IsFoldable(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= kFullWidthFirst && u <= kFullWidthLast) || u == kIdeographicSpace;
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
        const char16_t u = c.unicode();
        if (u >= kFullWidthFirst && u <= kFullWidthLast) {
            c = QChar(static_cast<char16_t>(u - kFullWidthOffset));
        } else if (u == kIdeographicSpace) {
            c = QChar(u' ');
        }
    }
    return folded;
}

std::optional<double> ReadNumber(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(FoldFullWidth(text), &ok);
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
    // to_chars follows the %.15G rules exactly and, unlike printf, ignores the C locale.
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, 15);
    if (ec != std::errc()) {
        return std::nullopt;
    }
    QString text;
    text.reserve(static_cast<qsizetype>(end - buffer.data()));
    const QString decimalPoint = locale.decimalPoint();
    for (const char *p = buffer.data(); p != end; ++p) {
        if (*p == '.') {
            text += decimalPoint;
        } else if (*p == 'e') {
            text += QLatin1Char('E');
        } else {
            text += QLatin1Char(*p);
        }
    }
    return text;
}

} // namespace quantaro
