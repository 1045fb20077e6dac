#pragma once

#include "conversion/unit_catalogue.h"
#include "core/quantity_value.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

namespace quantaro {

class Exception;

// One conversion of a category's page: every unit whose from flag is set runs its ToBase chain on
// the input (the last one wins); then every non-base unit whose to flag is set runs its FromBase
// chain on the running value, in unit order. The first error stops everything and propagates.
// With the base unit on both sides no step runs and the input text comes back verbatim.
// Returns the converted value itself, before it is rendered as text.
QuantityValue ConvertQuantityToValue(const UnitCategory &category, const QString &inputText,
                                     const std::vector<bool> &fromFlags,
                                     const std::vector<bool> &toFlags);

// The conversion with one unit chosen on each side, as a page's radio groups choose them: what the
// flags SingleUnitFlags(category, from) and SingleUnitFlags(category, to) give, without a look at
// every unit's flags. Both indices must be units of the category.
QuantityValue ConvertQuantityToValue(const UnitCategory &category, const QString &inputText,
                                     std::size_t from, std::size_t to);

// One step of a conversion as it ran: which chain, which step of it, the running value before it,
// and after it either the result with the 64-bit intermediate it was rounded from, or the error
// that stopped the conversion there.
enum class ChainSide
{
    ToBase,   // the from unit's chain to the base unit
    FromBase, // the to unit's chain out of it
};
struct ObservedStep
{
    ChainSide side;
    std::size_t index; // within its chain, from 0
    const ConversionStep &step;
    const QuantityValue &left;
    const QuantityValue *result; // null when the step failed
    const ExtendedIntermediate &intermediate;
    const Exception *error; // null when the step succeeded
};
using StepObserver = std::function<void(const ObservedStep &)>;

// The conversion with one unit on each side, every step handed to the observer once it has run
// (the failed one too; its error then propagates as it does without an observer). The same value
// operations in the same order give the same result: for a reader who wants to see the
// arithmetic behind it. The conversion without an observer pays nothing for this.
QuantityValue ConvertQuantityToValue(const UnitCategory &category, const QString &inputText,
                                     std::size_t from, std::size_t to,
                                     const StepObserver &observer);

// The same conversion, rendered as the text the output field shows.
QString ConvertQuantity(const UnitCategory &category, const QString &inputText,
                        const std::vector<bool> &fromFlags, const std::vector<bool> &toFlags);

// Flags with only the unit at index set: what a page's radio group yields.
std::vector<bool> SingleUnitFlags(const UnitCategory &category, std::size_t index);

} // namespace quantaro
