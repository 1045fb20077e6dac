/*
 * Turns the calculator's texts into an answer text. One table pairs each selector glyph with its
 * operation; the selector's list is derived from it and the lookup searches it, so a new sign
 * needs only a new row there. CalculateAnswer looks up the sign, reads both terms as reals and
 * applies the operation.
 */
#include "calculator/simple_calculation.h"

#include "core/quantity_value.h"

namespace quantaro {

const std::vector<CalculatorSign> &CalculatorSignTable()
{
    static const std::vector<CalculatorSign> table = {
        {QStringLiteral("＋"), ArithmeticOp::Add},
        {QStringLiteral("－"), ArithmeticOp::Subtract},
        {QStringLiteral("×"), ArithmeticOp::Multiply},
        {QStringLiteral("÷"), ArithmeticOp::Divide},
    };
    return table;
}

const QStringList &CalculatorSigns()
{
    static const QStringList glyphs = [] {
        QStringList list;
        for (const CalculatorSign &sign : CalculatorSignTable()) {
            list << sign.glyph;
        }
        return list;
    }();
    return glyphs;
}

std::optional<ArithmeticOp> OperationOfSign(const QString &selectorText)
{
    // The match is exact, so an ASCII "+" finds nothing.
    for (const CalculatorSign &sign : CalculatorSignTable()) {
        if (sign.glyph == selectorText) {
            return sign.operation;
        }
    }
    return std::nullopt;
}

QString CalculateAnswer(const QString &firstTerm, const QString &selectorText,
                        const QString &secondTerm)
{
    const std::optional<ArithmeticOp> operation = OperationOfSign(selectorText);
    if (!operation) {
        // Returned before either term is read, so unreadable text raises no error here.
        return firstTerm;
    }
    // Both terms are read as numbers first, the first before the second, so "＋" always adds
    // and the first term's error wins when both are bad.
    const double a = QuantityValue::FromText(firstTerm).ToReal();
    const double b = QuantityValue::FromText(secondTerm).ToReal();
    QuantityValue answer = QuantityValue::FromReal(a);
    answer.Apply(*operation, QuantityValue::FromReal(b));
    return answer.ToText();
}

CalculatorFields CarryOver(const CalculatorFields &fields)
{
    // Positional order matters: first term, second term, answer, selected sign.
    return {fields.answer, QString(), QString(), std::nullopt};
}

} // namespace quantaro
