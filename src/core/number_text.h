#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The one place where texts become numbers and numbers become texts. Both directions follow a
// locale: the user's (the default QLocale) unless one is given. What they need of a locale is
// asked of it once per thread, and again only when another locale is given or made the default
// (QLocale::setDefault), or after ForgetLocaleAnswers; a locale is told from the last one by
// QLocale::operator==.
//
// The system locale can answer otherwise while it stays the same QLocale: on Windows Qt asks the
// user's regional settings afresh for each separator, so a decimal symbol changed in the Control
// Panel shows in Qt's own answers at once, while the system locale still compares equal to the one
// asked before. The program learns of it from the system (SystemLocaleWatch) and calls
// ForgetLocaleAnswers. On Linux this never happens: Qt reads the system locale from the
// environment (LC_ALL, LC_NUMERIC, LANG) once, at start-up.

namespace quantaro {

// Reads a number as the locale writes it, after folding the full-width forms of a Japanese input
// method (U+FF01..U+FF5E, the ideographic space) to ASCII. A plain text (digits, at most one of
// the locale's decimal separator, an exponent e or E) that the locale rejects is read as C reads
// it with '.' for that separator, unless the locale's number options reject it: so every number
// that WriteNumber writes reads back. Gives nothing for a text that does not read as a finite
// double: junk, the empty text, out-of-range values, infinities and NaNs.
std::optional<double> ReadNumber(const QString &text, const QLocale &locale = QLocale());

// Writes a double like printf("%.15G") with the locale's decimal separator and no group
// separators; negative zero is written "0". Gives nothing for an infinity or a NaN.
std::optional<QString> WriteNumber(double value, const QLocale &locale = QLocale());

// WriteNumber into a string whose room is reused: for callers that write many numbers, one
// allocation in all instead of one for each. False (and the string untouched) for an infinity or
// a NaN.
bool WriteNumber(double value, const QLocale &locale, QString &text);

// The system locale may now answer otherwise (the user changed the regional settings): every
// thread asks its locale again before its next number. Cheap to call often, and free of locks for
// the readers, which only compare a counter.
void ForgetLocaleAnswers();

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

// The decimal point with which ReadNumber reads a plain text that the locale rejects, or 0 when
// the locale's options reject plain texts or its point is not a single character apart from the
// digits, signs, exponent and group separator. Exposed for tests.
char16_t ReadBackPoint(const NumberForms &forms);

} // namespace quantaro
