#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The one place where texts become numbers and numbers become texts. Both directions follow a
// locale: the user's (the default QLocale) unless one is given. What they need of a locale is
// asked of it once per thread, and again only when another locale is given or made the default
// (QLocale::setDefault).

namespace quantaro {

// Reads a number as the locale writes it, after folding the full-width forms of a Japanese input
// method (U+FF01..U+FF5E, the ideographic space) to ASCII. Gives nothing for a text that does not
// read as a finite double: junk, the empty text, out-of-range values, infinities and NaNs.
std::optional<double> ReadNumber(const QString &text, const QLocale &locale = QLocale());

// Writes a double like printf("%.15G") with the locale's decimal separator and no group
// separators; negative zero is written "0". Gives nothing for an infinity or a NaN.
std::optional<QString> WriteNumber(double value, const QLocale &locale = QLocale());

// The full-width to ASCII folding applied by ReadNumber, exposed for tests.
QString FoldFullWidth(const QString &text);

} // namespace quantaro
