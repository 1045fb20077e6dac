/*
 * Holds a value as text or as a double and converts between the two only on demand. Arithmetic
 * turns both operands into doubles, hands them to ComputeExtended, and either stores the result in
 * the left operand as a Real or throws an exception for the reported fault.
 */
#include "core/quantity_value.h"

#include "core/errors.h"
#include "core/number_text.h"

#include <utility>

namespace quantaro {

QuantityValue QuantityValue::FromText(QString text)
{
    QuantityValue value;
    value.kind_ = ValueKind::Text;
    value.text_ = std::move(text);
    return value;
}

QuantityValue QuantityValue::FromReal(double real)
{
    QuantityValue value;
    value.kind_ = ValueKind::Real;
    value.real_ = real;
    return value;
}

double QuantityValue::ToReal() const
{
    switch (kind_) {
    case ValueKind::Real:
        return real_;
    case ValueKind::Text:
        // The text is parsed on each call and the number is not kept, so the result follows the
        // default locale of that moment.
        if (const auto number = ReadNumber(text_)) {
            return *number;
        }
        throw EVariantError::ConversionFailed();
    case ValueKind::Empty:
        break;
    }
    throw EVariantError::ConversionFailed();
}

QString QuantityValue::ToText() const
{
    switch (kind_) {
    case ValueKind::Text:
        return text_;
    case ValueKind::Real:
        // WriteNumber gives nothing for an infinity or a NaN, which FromReal lets in unchecked.
        if (auto text = WriteNumber(real_)) {
            return *std::move(text);
        }
        throw EVariantError::ConversionFailed();
    case ValueKind::Empty:
        break;
    }
    return QString();
}

// Both forms of Apply are this one, with the engine asked for the intermediate or not.
template <typename Compute>
void QuantityValue::Apply(ArithmeticOp op, const QuantityValue &right, const Compute &compute)
{
    // Must come before any conversion: texts "2" and "3" join to "23", while a Real 2 plus the
    // text "3" gives 5.
    if (op == ArithmeticOp::Add && kind_ == ValueKind::Text && right.kind_ == ValueKind::Text) {
        text_ += right.text_;
        return;
    }
    if (kind_ == ValueKind::Empty || right.kind_ == ValueKind::Empty) {
        throw EVariantError::InvalidOperation();
    }
    const double b = right.ToReal();
    const double a = ToReal();
    const ArithmeticResult result = compute(op, a, b);
    switch (result.fault) {
    case ArithmeticFault::None:
        break;
    case ArithmeticFault::ZeroDivide:
        throw EZeroDivide();
    case ArithmeticFault::InvalidOp:
        throw EInvalidOp();
    case ArithmeticFault::Overflow:
        throw EOverflow();
    }
    // Members change only from here on, so a throw above leaves the left operand as it was.
    kind_ = ValueKind::Real;
    text_.clear();
    real_ = result.value;
}

void QuantityValue::Apply(ArithmeticOp op, const QuantityValue &right)
{
    Apply(op, right, [](ArithmeticOp o, double a, double b) { return ComputeExtended(o, a, b); });
}

void QuantityValue::Apply(ArithmeticOp op, const QuantityValue &right,
                          ExtendedIntermediate &intermediate)
{
    // Reset first, so a join or an early throw leaves no intermediate from a previous call.
    intermediate = {};
    Apply(op, right, [&](ArithmeticOp o, double a, double b) {
        return ComputeExtended(o, a, b, intermediate);
    });
}

} // namespace quantaro
