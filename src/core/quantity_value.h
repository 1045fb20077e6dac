#pragma once

#include "core/extended_arithmetic.h"

#include <QString>

// The value every computation runs on. A value made from text keeps the text verbatim until an
// operation needs a number; every real result is rounded to a double, one rounding per operation
// (after the 64-bit intermediate rounding of ComputeExtended).

namespace quantaro {

enum class ValueKind
{
    Empty,
    Text,
    Real
};

class QuantityValue
{
public:
    QuantityValue() = default; // Empty

    static QuantityValue FromText(QString text);
    static QuantityValue FromReal(double value);

    ValueKind Kind() const noexcept { return kind_; }

    // Real: the double. Text: the locale's reading, EVariantError when it does not read.
    // Empty: EVariantError (no action asks).
    double ToReal() const;
    // Text: verbatim. Real: the locale's %.15G writing. Empty: the empty text (no action asks).
    QString ToText() const;

    // The value called on is the left operand and takes the result; the right one is unchanged.
    // Checks in order: an Empty on either side, then the right operand's conversion, then the
    // left's, then the arithmetic. Add of two texts joins them.
    void Apply(ArithmeticOp op, const QuantityValue &right);
    // Apply, the same result, also handing out the 64-bit intermediate that ComputeExtended
    // rounded it from (not known when two texts were joined or when the operation failed before
    // the arithmetic): for a reader who wants to see the arithmetic.
    void Apply(ArithmeticOp op, const QuantityValue &right, ExtendedIntermediate &intermediate);
    void Add(const QuantityValue &right) { Apply(ArithmeticOp::Add, right); }
    void Subtract(const QuantityValue &right) { Apply(ArithmeticOp::Subtract, right); }
    void Multiply(const QuantityValue &right) { Apply(ArithmeticOp::Multiply, right); }
    void Divide(const QuantityValue &right) { Apply(ArithmeticOp::Divide, right); }

private:
    template <typename Compute>
    void Apply(ArithmeticOp op, const QuantityValue &right, const Compute &compute);

    ValueKind kind_ = ValueKind::Empty;
    QString text_;
    double real_ = 0.0;
};

} // namespace quantaro
