#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The one place where texts become numbers and numbers become texts. Both directions follow a
// locale: the user's (the default QLocale) unless one is given. What they need of a locale is
// asked of it once per thread, and again only when another locale is given or made the default
// (QLocale::setDefault); a locale is told from the last one by QLocale::operator==.
//
// When those answers go stale: only when the locale itself changes while the program runs, that
// is when the user changes the system's regional settings (Windows, macOS) and Qt's system locale
// follows them. The system locale then still compares equal to the one asked before, so its old
// separators stay in use until another locale is given or made the default. On Linux this never
// happens: Qt reads the system locale from the environment (LC_ALL, LC_NUMERIC, LANG) once, at
// start-up.

namespace quantaro {

// Reads a number as the locale writes it, after folding the full-width forms of a Japanese input
// method (U+FF01..U+FF5E, the ideographic space) to ASCII. Gives nothing for a text that does not
// read as a finite double: junk, the empty text, out-of-range values, infinities and NaNs.
std::optional<double> ReadNumber(const QString &text, const QLocale &locale = QLocale());

// Writes a double like printf("%.15G") with the locale's decimal separator and no group
// separators; negative zero is written "0". Gives nothing for an infinity or a NaN.
std::optional<QString> WriteNumber(double value, const QLocale &locale = QLocale());

// WriteNumber into a string whose room is reused: for callers that write many numbers, one
// allocation in all instead of one for each. False (and the string untouched) for an infinity or
// a NaN.
bool WriteNumber(double value, const QLocale &locale, QString &text);

// The full-width to ASCII folding applied by ReadNumber, exposed for tests.
QString FoldFullWidth(const QString &text);

// How a locale writes numbers, as far as reading needs to know: its own answers (Of), or made up
// by a test for a locale that Qt does not have.
struct NumberForms
{
    QString decimalPoint;
    QString groupSeparator;
    QString zeroDigit;
    QString negativeSign;
    QString positiveSign;
    QString exponential;
    QLocale::NumberOptions options;

    static NumberForms Of(const QLocale &locale);
};

// The decimal point with which ReadNumber reads a plain text of the locale itself (digits, that
// point, an exponent) without asking the locale, or 0 when it leaves every text to the locale:
// for native digits or signs, an exponent that is not e or E, options that reject plain texts,
// and separators that the quick reading cannot tell from each other or from stray punctuation.
// Exposed for tests.
char16_t PlainTextPoint(const NumberForms &forms);

} // namespace quantaro
