#pragma once

#include "core/extended_arithmetic.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The logic of the four-function calculator: no widgets, only texts in and texts out.

namespace quantaro {

// One item of the operator selector and the operation it stands for.
struct CalculatorSign
{
    QString glyph;
    ArithmeticOp operation;
};

// The operator selector's items, in the order "＝" compares the selector's text with them:
// "＋" (U+FF0B), "－" (U+FF0D), "×" (U+00D7), "÷" (U+00F7).
const std::vector<CalculatorSign> &CalculatorSignTable();

// The glyphs of CalculatorSignTable(), in the same order: the selector's items.
const QStringList &CalculatorSigns();

// The operation of the sign whose glyph is exactly the text; none for any other text.
std::optional<ArithmeticOp> OperationOfSign(const QString &selectorText);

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
    std::optional<int> selectedSign; // index into CalculatorSigns(); none when no sign is chosen
};

// "解を第１項に代入": the answer becomes the first term, the rest is cleared. Cannot fail.
CalculatorFields CarryOver(const CalculatorFields &fields);

} // namespace quantaro
