#pragma once

#include "core/extended_arithmetic.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <vector>

// The records of the unit catalogue. Every unit carries two explicit chains: ToBase takes a value
// in the unit to its quantity's base unit, FromBase takes a base value to the unit. The chains are
// applied step by step with a rounding after each step, so they are data to be followed exactly,
// never folded, reordered or derived from each other.

namespace quantaro {

// π as every chain that uses it applies it, as a step of its own: the 12-digit literal below
// taken as the nearest double. The constants page shows the same literal as text, so one token
// gives both.
#define QUANTARO_PI_LITERAL 3.14159265359
inline constexpr double kPi = QUANTARO_PI_LITERAL;
inline constexpr char16_t kPiText[] = u"" QT_STRINGIFY(QUANTARO_PI_LITERAL);
inline constexpr char kPiLiteral[] = QT_STRINGIFY(QUANTARO_PI_LITERAL);
#undef QUANTARO_PI_LITERAL

// A step's operation is one of the four of the arithmetic itself.
using StepOp = ArithmeticOp;

struct ConversionStep
{
    StepOp Op;
    double Operand; // the catalogue's decimal literal, held as the nearest double
    // That literal as the catalogue writes it ("0.3048", "6.479891e-5"), made from the same token
    // as Operand: for a reader who wants to see which constant a step used.
    const char *Literal = "";
};

using ConversionChain = std::vector<ConversionStep>;

struct UnitDef
{
    QString FromCaption; // caption of the unit's radio button in the from group
    QString ToCaption;   // caption in the to group; usually the same
    // What a user types for the unit in the shell: the captions' first word ("K" of
    // "K （絶対温度）"), the caption itself when it is one word.
    QString Symbol;
    ConversionChain ToBase;
    ConversionChain FromBase;
};

// The seventeen quantities, in the order of their pages. Code names a quantity by its id, never
// by its position.
enum class Quantity
{
    Time,
    Length,
    Weight,
    Force,
    Stress,
    Energy,
    Temperature,
    MagneticField,
    MagneticFlux,
    MagneticFluxDensity,
    Magnetization,
    MagneticSusceptibility,
    MagneticPermeability,
    Exposure,
    AbsorbedDose,
    Radioactivity,
    DoseEquivalent,
};
inline constexpr std::size_t kQuantityCount =
    static_cast<std::size_t>(Quantity::DoseEquivalent) + 1;

struct UnitCategory
{
    Quantity Id;
    QString PageCaption;
    QString EnglishName; // the shell's name for the quantity: "length", "magnetic-flux-density"
    std::vector<UnitDef> Units; // 2 to 5 units; the first is the base unit, with empty chains
};

// The seventeen categories in the order of their pages. Constant for the whole run.
class UnitCatalogue
{
public:
    static const std::vector<UnitCategory> &Categories();
    static const UnitCategory &Category(Quantity quantity);
};

} // namespace quantaro
