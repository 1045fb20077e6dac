#pragma once

#include <QString>
#include <vector>

// The records of the unit catalogue. Every unit carries two explicit chains: ToBase takes a value
// in the unit to its quantity's base unit, FromBase takes a base value to the unit. The chains are
// applied step by step with a rounding after each step, so they are data to be followed exactly,
// never folded, reordered or derived from each other.

namespace quantaro {

enum class StepOp
{
    Add,
    Subtract,
    Multiply,
    Divide
};

struct ConversionStep
{
    StepOp Op;
    double Operand; // the catalogue's decimal literal, held as the nearest double
};

using ConversionChain = std::vector<ConversionStep>;

struct UnitDef
{
    QString FromCaption; // caption of the unit's radio button in the from group
    QString ToCaption;   // caption in the to group; usually the same
    ConversionChain ToBase;
    ConversionChain FromBase;
};

struct UnitCategory
{
    QString PageCaption;
    std::vector<UnitDef> Units; // 2 to 5 units; the first is the base unit, with empty chains
};

// The seventeen categories in the order of their pages. Constant for the whole run.
class UnitCatalogue
{
public:
    static const std::vector<UnitCategory> &Categories();
};

} // namespace quantaro
