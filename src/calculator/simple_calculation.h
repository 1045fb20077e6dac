#pragma once

#include <QString>
#include <QStringList>

// The logic of the four-function calculator: no widgets, only texts in and texts out.

namespace quantaro {

// The operator selector's items, in the order "＝" compares the selector's text with them:
// "＋" (U+FF0B), "－" (U+FF0D), "×" (U+00D7), "÷" (U+00F7).
const QStringList &CalculatorSigns();

// "＝": with a sign matched exactly, the first term is read before the second and one operation
// of the value type combines them, the first term always on the left. With no sign matched the
// first term comes back verbatim. Raises the value type's errors; the caller writes the answer
// only when this returns.
QString CalculateAnswer(const QString &firstTerm, const QString &selectorText,
                        const QString &secondTerm);

// What the calculator's three fields and its selector hold.
struct CalculatorFields
{
    QString firstTerm;
    QString secondTerm;
    QString answer;
    int selectedSign = -1; // index into CalculatorSigns(), -1 for none
};

// "解を第１項に代入": the answer becomes the first term, the rest is cleared. Cannot fail.
CalculatorFields CarryOver(const CalculatorFields &fields);

} // namespace quantaro
