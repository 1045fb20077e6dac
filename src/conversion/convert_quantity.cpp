/*
 * Converts a typed quantity by way of its category's base unit: the text becomes a value, a ToBase
 * chain runs on it, then a FromBase chain. The overloads differ in how the units are chosen, by
 * flags or by index, and in whether each step is shown to an observer. An error from a step leaves
 * through all of them, so no partial value is returned.
 */
#include "conversion/convert_quantity.h"

#include "core/errors.h"

namespace quantaro {

namespace {

// A list shorter than the unit list counts as unset past its end.
bool FlagSet(const std::vector<bool> &flags, std::size_t index)
{
    return index < flags.size() && flags[index];
}

void ApplyChain(QuantityValue &value, const ConversionChain &chain)
{
    for (const ConversionStep &step : chain) {
        value.Apply(step.Op, QuantityValue::FromReal(step.Operand));
    }
}

// ApplyChain with each step shown to the observer as it has run.
void ApplyChain(QuantityValue &value, const ConversionChain &chain, ChainSide side,
                const StepObserver &observer)
{
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const ConversionStep &step = chain[i];
        const QuantityValue left = value;
        ExtendedIntermediate intermediate;
        try {
            value.Apply(step.Op, QuantityValue::FromReal(step.Operand), intermediate);
        } catch (const Exception &error) {
            // The fields refer to locals of this loop and to the caught error, so an observer must
            // copy whatever it wants to keep after it returns.
            observer({side, i, step, left, nullptr, intermediate, &error});
            throw;
        }
        observer({side, i, step, left, &value, intermediate, nullptr});
    }
}

} // namespace

QuantityValue ConvertQuantityToValue(const UnitCategory &category, const QString &inputText,
                                     const std::vector<bool> &fromFlags,
                                     const std::vector<bool> &toFlags)
{
    const QuantityValue input = QuantityValue::FromText(inputText);
    // Stays default-constructed when no from flag is set; the to chains then run on that.
    QuantityValue working;
    const std::size_t unitCount = category.Units.size();

    for (std::size_t i = 0; i < unitCount; ++i) {
        if (FlagSet(fromFlags, i)) {
            // Each flagged unit starts afresh from the input, so a later one replaces an earlier
            // result, yet an error in the earlier one still ends the conversion.
            QuantityValue temporary = input;
            ApplyChain(temporary, category.Units[i].ToBase);
            working = temporary;
        }
    }
    // The base unit's to flag is not consulted: its chain is empty.
    for (std::size_t i = 1; i < unitCount; ++i) {
        if (FlagSet(toFlags, i)) {
            // Here flagged units build on each other: with inch and feet both set, 1 m is divided
            // by 0.0254 and then by 0.3048.
            QuantityValue temporary = working;
            ApplyChain(temporary, category.Units[i].FromBase);
            working = temporary;
        }
    }
    return working;
}

QuantityValue ConvertQuantityToValue(const UnitCategory &category, const QString &inputText,
                                     std::size_t from, std::size_t to)
{
    QuantityValue value = QuantityValue::FromText(inputText);
    ApplyChain(value, category.Units[from].ToBase);
    ApplyChain(value, category.Units[to].FromBase); // empty for the base unit
    return value;
}

QuantityValue ConvertQuantityToValue(const UnitCategory &category, const QString &inputText,
                                     std::size_t from, std::size_t to, const StepObserver &observer)
{
    QuantityValue value = QuantityValue::FromText(inputText);
    ApplyChain(value, category.Units[from].ToBase, ChainSide::ToBase, observer);
    ApplyChain(value, category.Units[to].FromBase, ChainSide::FromBase, observer);
    return value;
}

QString ConvertQuantity(const UnitCategory &category, const QString &inputText,
                        const std::vector<bool> &fromFlags, const std::vector<bool> &toFlags)
{
    return ConvertQuantityToValue(category, inputText, fromFlags, toFlags).ToText();
}

std::vector<bool> SingleUnitFlags(const UnitCategory &category, std::size_t index)
{
    std::vector<bool> flags(category.Units.size(), false);
    // An index past the last unit leaves every flag false.
    if (index < flags.size()) {
        flags[index] = true;
    }
    return flags;
}

} // namespace quantaro
