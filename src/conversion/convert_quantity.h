#pragma once

#include "conversion/unit_catalogue.h"
#include "core/quantity_value.h"

#include <QString>
#include <cstddef>
#include <vector>

namespace quantaro {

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

// The same conversion, rendered as the text the output field shows.
QString ConvertQuantity(const UnitCategory &category, const QString &inputText,
                        const std::vector<bool> &fromFlags, const std::vector<bool> &toFlags);

// Flags with only the unit at index set: what a page's radio group yields.
std::vector<bool> SingleUnitFlags(const UnitCategory &category, std::size_t index);

} // namespace quantaro
