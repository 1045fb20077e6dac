#include "calculator/simple_calculation.h"

#include "core/quantity_value.h"

namespace quantaro {

const QStringList &CalculatorSigns()
{
    static const QStringList signs = {QStringLiteral("＋"), QStringLiteral("－"),
                                      QStringLiteral("×"), QStringLiteral("÷")};
    return signs;
}

QString CalculateAnswer(const QString &firstTerm, const QString &selectorText,
                        const QString &secondTerm)
{
    QuantityValue first = QuantityValue::FromText(firstTerm);
    const QuantityValue second = QuantityValue::FromText(secondTerm);
    const int sign = static_cast<int>(CalculatorSigns().indexOf(selectorText));
    if (sign >= 0) {
        // Both terms are read as numbers first, the first before the second, so "＋" always
        // adds and the first term's error wins when both are bad.
        const double a = first.ToReal();
        const double b = second.ToReal();
        first = QuantityValue::FromReal(a);
        const QuantityValue right = QuantityValue::FromReal(b);
        switch (sign) {
        case 0:
            first.Add(right);
            break;
        case 1:
            first.Subtract(right);
            break;
        case 2:
            first.Multiply(right);
            break;
        default:
            first.Divide(right);
            break;
        }
    }
    return first.ToText();
}

CalculatorFields CarryOver(const CalculatorFields &fields)
{
    return {fields.answer, QString(), QString(), -1};
}

} // namespace quantaro
