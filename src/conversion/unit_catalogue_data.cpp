// The rows of the unit catalogue, page by page. Every constant is written exactly as the unit's
// definition gives it and is used as the nearest double; pi is kPi, applied as a step of its own.
// FromBase chains are stated for each unit, never derived. A unit whose caption is one word is
// its own symbol; the others name their symbol beside the caption.

#include "conversion/unit_catalogue.h"

namespace quantaro {

namespace {

// These four helpers let a row read as arithmetic. The running value is the left operand and c the
// right, which matters for the two that don't commute: Minus(32) takes 32 from the value, Over(60)
// divides the value by 60. Whole numbers such as 60 or 9806650 convert to double exactly, while
// 0.0254 becomes the nearest double.
ConversionStep Plus(double c)
{
    return {StepOp::Add, c};
}
ConversionStep Minus(double c)
{
    return {StepOp::Subtract, c};
}
ConversionStep Times(double c)
{
    return {StepOp::Multiply, c};
}
// Kept as a division instead of Times(1 / c), because the reciprocal would be rounded before it is
// used: 1/60 has no exact double, so multiplying by it could change the last bit of a result. The
// operand must not be zero, since ComputeExtended reports a fault for a zero divisor.
ConversionStep Over(double c)
{
    return {StepOp::Divide, c};
}

// Makes the first row of a category. The two empty chains mark the value as already being in the
// base unit, so there is no step to apply and no rounding in either direction.
UnitDef Base(const QString &caption, const QString &symbol)
{
    // UnitDef is filled by position: from caption, to caption, symbol, ToBase, FromBase. The first
    // three are all strings, so a mix-up in their order would still compile.
    return {caption, caption, symbol, {}, {}};
}

// Suits captions such as "kg" or "A/m" that serve as their own symbol. A caption with a note, such
// as "Pa (N/m^2)", needs the overload above, or the whole caption would become the symbol.
UnitDef Base(const QString &caption)
{
    return Base(caption, caption);
}

// Takes the chains by value so that a braced list in a row builds them once and they are then
// moved into the record. Both have the same type, so the compiler can't catch a swap: ToBase comes
// first.
UnitDef Unit(const QString &caption, const QString &symbol, ConversionChain toBase,
             ConversionChain fromBase)
{
    return {caption, caption, symbol, std::move(toBase), std::move(fromBase)};
}

UnitDef Unit(const QString &caption, ConversionChain toBase, ConversionChain fromBase)
{
    // A named parameter is an lvalue, so without the moves both vectors would be copied on the way
    // to the other overload.
    return Unit(caption, caption, std::move(toBase), std::move(fromBase));
}

// Lists the categories in the order of the Quantity enumerators, because Category() uses the id as
// an index; a new quantity needs its enumerator and its row at the same position. Symbols are
// unique only within a category: "H/m" and "emu" occur under both susceptibility and permeability,
// with different factors, so a unit has to be looked up together with its quantity.
std::vector<UnitCategory> BuildCatalogue()
{
    // Two days become 2 × 60 = 120, × 60 = 7200, × 24 = 172800 seconds. For scale-only rows the
    // order of the steps affects just the rounding, but F mixes an offset with a scale, so its way
    // back must undo the steps in reverse: 212 F gives 180, 900, 100 and 373.15 K, and 373.15 K
    // returns through about 100, 900 and 180 to 212.
    return {
        {Quantity::Time,
         QStringLiteral("時間"),
         QStringLiteral("time"),
         {
             Base(QStringLiteral("second")),
             Unit(QStringLiteral("minute"), {Times(60)}, {Over(60)}),
             Unit(QStringLiteral("hour"), {Times(60), Times(60)}, {Over(60), Over(60)}),
             Unit(QStringLiteral("day"), {Times(60), Times(60), Times(24)},
                  {Over(60), Over(60), Over(24)}),
         }},
        {Quantity::Length,
         QStringLiteral("長さ"),
         QStringLiteral("length"),
         {
             Base(QStringLiteral("meter")),
             Unit(QStringLiteral("inch"), {Times(0.0254)}, {Over(0.0254)}),
             Unit(QStringLiteral("feet"), {Times(0.3048)}, {Over(0.3048)}),
             Unit(QStringLiteral("yard"), {Times(0.9144)}, {Over(0.9144)}),
             Unit(QStringLiteral("mile"), {Times(1609.344)}, {Over(1609.344)}),
         }},
        {Quantity::Weight,
         QStringLiteral("重さ"),
         QStringLiteral("weight"),
         {
             Base(QStringLiteral("kg")),
             Unit(QStringLiteral("pound"), {Times(0.45359237)}, {Over(0.45359237)}),
             Unit(QStringLiteral("ounce"), {Times(0.028349523125)}, {Over(0.028349523125)}),
             Unit(QStringLiteral("grain"), {Times(6.479891e-5)}, {Over(6.479891e-5)}),
         }},
        {Quantity::Force,
         QStringLiteral("力"),
         QStringLiteral("force"),
         {
             Base(QStringLiteral("N (kg･m/s^2)"), QStringLiteral("N")),
             Unit(QStringLiteral("dyn"), {Times(1e-5)}, {Over(1e-5)}),
             Unit(QStringLiteral("kgf"), {Times(9.80665)}, {Over(9.80665)}),
         }},
        {Quantity::Stress,
         QStringLiteral("応力"),
         QStringLiteral("stress"),
         {
             Base(QStringLiteral("Pa (N/m^2)"), QStringLiteral("Pa")),
             Unit(QStringLiteral("kgf/mm^2"), {Times(9806650)}, {Over(9806650)}),
             Unit(QStringLiteral("bar"), {Times(100000)}, {Over(100000)}),
             Unit(QStringLiteral("Torr"), {Times(133.32)}, {Over(133.32)}),
             Unit(QStringLiteral("atm"), {Times(101325)}, {Over(101325)}),
         }},
        {Quantity::Energy,
         QStringLiteral("エネルギー"),
         QStringLiteral("energy"),
         {
             Base(QStringLiteral("J (N･m)"), QStringLiteral("J")),
             Unit(QStringLiteral("eV"), {Times(1.60218e-19)}, {Over(1.60218e-19)}),
             Unit(QStringLiteral("erg"), {Times(1e-7)}, {Over(1e-7)}),
             Unit(QStringLiteral("cal"), {Times(4.184)}, {Over(4.184)}),
             // The only unit whose two captions differ.
             {QStringLiteral("Wh (W = J/s)"),
              QStringLiteral("Wh"),
              QStringLiteral("Wh"),
              {Times(3600)},
              {Over(3600)}},
         }},
        {Quantity::Temperature,
         QStringLiteral("温度"),
         QStringLiteral("temperature"),
         {
             Base(QStringLiteral("K （絶対温度）"), QStringLiteral("K")),
             Unit(QStringLiteral("C （摂氏）"), QStringLiteral("C"), {Plus(273.15)},
                  {Minus(273.15)}),
             Unit(QStringLiteral("F （華氏）"), QStringLiteral("F"),
                  {Minus(32), Times(5), Over(9), Plus(273.15)},
                  {Minus(273.15), Times(9), Over(5), Plus(32)}),
         }},
        {Quantity::MagneticField,
         QStringLiteral("磁場"),
         QStringLiteral("magnetic-field"),
         {
             Base(QStringLiteral("A/m")),
             Unit(QStringLiteral("Oe"), {Times(1000), Over(4), Over(kPi)},
                  {Over(1000), Times(4), Times(kPi)}),
         }},
        {Quantity::MagneticFlux,
         QStringLiteral("磁束"),
         QStringLiteral("magnetic-flux"),
         {
             Base(QStringLiteral("Wb (V･s)"), QStringLiteral("Wb")),
             Unit(QStringLiteral("Mx"), {Times(1e-8)}, {Over(1e-8)}),
         }},
        {Quantity::MagneticFluxDensity,
         QStringLiteral("磁束密度"),
         QStringLiteral("magnetic-flux-density"),
         {
             Base(QStringLiteral("T (Wb/m^2)"), QStringLiteral("T")),
             Unit(QStringLiteral("G"), {Times(1e-4)}, {Over(1e-4)}),
         }},
        {Quantity::Magnetization,
         QStringLiteral("磁化"),
         QStringLiteral("magnetization"),
         {
             Base(QStringLiteral("Wb/m^2")),
             Unit(QStringLiteral("emu/cm^2"), {Times(4e-4), Times(kPi)}, {Over(4e-4), Over(kPi)}),
         }},
        {Quantity::MagneticSusceptibility,
         QStringLiteral("磁化率"),
         QStringLiteral("magnetic-susceptibility"),
         {
             Base(QStringLiteral("H/m")),
             Unit(QStringLiteral("emu"), {Times(1.6e-6), Times(kPi), Times(kPi)},
                  {Over(1.6e-6), Over(kPi), Over(kPi)}),
         }},
        {Quantity::MagneticPermeability,
         QStringLiteral("透磁率"),
         QStringLiteral("magnetic-permeability"),
         {
             Base(QStringLiteral("H/m")),
             Unit(QStringLiteral("emu"), {Times(4e-7), Times(kPi)}, {Over(4e-7), Over(kPi)}),
         }},
        {Quantity::Exposure,
         QStringLiteral("照射線量"),
         QStringLiteral("exposure"),
         {
             Base(QStringLiteral("C/kg")),
             Unit(QStringLiteral("R"), {Times(2.58e-4)}, {Over(2.58e-4)}),
         }},
        {Quantity::AbsorbedDose,
         QStringLiteral("吸収線量"),
         QStringLiteral("absorbed-dose"),
         {
             Base(QStringLiteral("Gy (J/kg)"), QStringLiteral("Gy")),
             Unit(QStringLiteral("rad"), {Times(0.01)}, {Over(0.01)}),
         }},
        {Quantity::Radioactivity,
         QStringLiteral("放射能"),
         QStringLiteral("radioactivity"),
         {
             Base(QStringLiteral("Bq (s^-1)"), QStringLiteral("Bq")),
             Unit(QStringLiteral("Ci"), {Times(3.7e10)}, {Over(3.7e10)}),
         }},
        {Quantity::DoseEquivalent,
         QStringLiteral("線量当量"),
         QStringLiteral("dose-equivalent"),
         {
             Base(QStringLiteral("Sv (J/kg)"), QStringLiteral("Sv")),
             Unit(QStringLiteral("rem"), {Times(0.01)}, {Over(0.01)}),
         }},
    };
}

} // namespace

const std::vector<UnitCategory> &UnitCatalogue::Categories()
{
    // Built on the first call and shared by later ones; C++ guarantees a single initialisation
    // even when threads arrive together. As the vector is const and static, references into it
    // stay valid until the program's static objects are destroyed.
    static const std::vector<UnitCategory> categories = BuildCatalogue();
    return categories;
}

// Weight is the third enumerator, so its value 2 picks the third row. A value beyond the last row
// makes at() throw std::out_of_range, but a misplaced row would be returned without any error.
const UnitCategory &UnitCatalogue::Category(Quantity quantity)
{
    // The rows stand in the order of the ids; the catalogue's test holds them to it.
    return Categories().at(static_cast<std::size_t>(quantity));
}

} // namespace quantaro
