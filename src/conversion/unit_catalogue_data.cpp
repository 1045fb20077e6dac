// The rows of the unit catalogue, page by page. Every constant is written exactly as the unit's
// definition gives it and is used as the nearest double; pi is kPi, applied as a step of its own.
// FromBase chains are stated for each unit, never derived. A unit whose caption is one word is
// its own symbol; the others name their symbol beside the caption.

#include "conversion/unit_catalogue.h"

namespace quantaro {

namespace {

// Whole-number constants such as 60 become doubles on the way in, while the literal keeps the
// spelling of the row. Only the pointer to that text is stored, so it must outlive the catalogue;
// string literals and kPiLiteral do.
ConversionStep Step(StepOp op, double constant, const char *literal)
{
    return {op, constant, literal};
}

// Each step is made from its constant's token, once as the double and once as the literal text.
#define PLUS(c) Step(StepOp::Add, c, #c)
// The # operator spells the argument exactly as the row writes it, without expanding it:
// MINUS(273.15) stores the double and the text "273.15". An argument must therefore be a plain
// literal, since a named constant would leave its name as the text.
#define MINUS(c) Step(StepOp::Subtract, c, #c)
#define TIMES(c) Step(StepOp::Multiply, c, #c)
// Division stays a step of its own kind. Multiplying by a reciprocal instead would first round
// 1/0.3048 to a double and could change the last digits of a result.
#define OVER(c) Step(StepOp::Divide, c, #c)

// Pi does not go through TIMES, because TIMES(kPi) would record the text "kPi" instead of the
// digits. kPi and kPiLiteral come from one token, so the number and its text agree.
ConversionStep TimesPi()
{
    return Step(StepOp::Multiply, kPi, kPiLiteral);
}
// The dividing counterpart, used wherever a chain has to take pi out again, as in the way from Oe
// to A/m.
ConversionStep OverPi()
{
    return Step(StepOp::Divide, kPi, kPiLiteral);
}

// A base unit has two empty chains, so converting from or to it runs no step. It must be the first
// unit of its category, because the conversion by flags skips index 0 on the to side.
UnitDef Base(const QString &caption, const QString &symbol)
{
    return {caption, caption, symbol, {}, {}};
}

UnitDef Base(const QString &caption)
{
    return Base(caption, caption);
}

// For a unit with the same caption in both groups. The chains are taken by value and moved into
// the record; each is given in full by the row, and nothing here checks that one undoes the other.
UnitDef Unit(const QString &caption, const QString &symbol, ConversionChain toBase,
             ConversionChain fromBase)
{
    return {caption, caption, symbol, std::move(toBase), std::move(fromBase)};
}

UnitDef Unit(const QString &caption, ConversionChain toBase, ConversionChain fromBase)
{
    return Unit(caption, caption, std::move(toBase), std::move(fromBase));
}

// Builds all rows by value. The order of the categories must follow the Quantity ids, because a
// category is looked up by its id's number. A symbol is unique only within its category: "emu" and
// "H/m" each occur under both magnetic susceptibility and magnetic permeability, so a symbol means
// nothing without its quantity.
std::vector<UnitCategory> BuildCatalogue()
{
    // Steps run left to right, each on the rounded result before it. 212 F goes 180, 900, 100 and
    // about 373.15 K; the way back subtracts 273.15, multiplies by 9, divides by 5 and adds 32. An
    // hour is two steps of 60, so 2 hours give 120 and then 7200 seconds. One Oe gives 1000, 250
    // and, after division by pi, about 79.577 A/m. Folding 60 and 60 into 3600, or swapping steps,
    // would change where rounding happens and possibly the last digits.
    return {
        {Quantity::Time,
         QStringLiteral("時間"),
         QStringLiteral("time"),
         {
             Base(QStringLiteral("second")),
             Unit(QStringLiteral("minute"), {TIMES(60)}, {OVER(60)}),
             Unit(QStringLiteral("hour"), {TIMES(60), TIMES(60)}, {OVER(60), OVER(60)}),
             Unit(QStringLiteral("day"), {TIMES(60), TIMES(60), TIMES(24)},
                  {OVER(60), OVER(60), OVER(24)}),
         }},
        {Quantity::Length,
         QStringLiteral("長さ"),
         QStringLiteral("length"),
         {
             Base(QStringLiteral("meter")),
             Unit(QStringLiteral("inch"), {TIMES(0.0254)}, {OVER(0.0254)}),
             Unit(QStringLiteral("feet"), {TIMES(0.3048)}, {OVER(0.3048)}),
             Unit(QStringLiteral("yard"), {TIMES(0.9144)}, {OVER(0.9144)}),
             Unit(QStringLiteral("mile"), {TIMES(1609.344)}, {OVER(1609.344)}),
         }},
        {Quantity::Weight,
         QStringLiteral("重さ"),
         QStringLiteral("weight"),
         {
             Base(QStringLiteral("kg")),
             Unit(QStringLiteral("pound"), {TIMES(0.45359237)}, {OVER(0.45359237)}),
             Unit(QStringLiteral("ounce"), {TIMES(0.028349523125)}, {OVER(0.028349523125)}),
             Unit(QStringLiteral("grain"), {TIMES(6.479891e-5)}, {OVER(6.479891e-5)}),
         }},
        {Quantity::Force,
         QStringLiteral("力"),
         QStringLiteral("force"),
         {
             Base(QStringLiteral("N (kg･m/s^2)"), QStringLiteral("N")),
             Unit(QStringLiteral("dyn"), {TIMES(1e-5)}, {OVER(1e-5)}),
             Unit(QStringLiteral("kgf"), {TIMES(9.80665)}, {OVER(9.80665)}),
         }},
        {Quantity::Stress,
         QStringLiteral("応力"),
         QStringLiteral("stress"),
         {
             Base(QStringLiteral("Pa (N/m^2)"), QStringLiteral("Pa")),
             Unit(QStringLiteral("kgf/mm^2"), {TIMES(9806650)}, {OVER(9806650)}),
             Unit(QStringLiteral("bar"), {TIMES(100000)}, {OVER(100000)}),
             Unit(QStringLiteral("Torr"), {TIMES(133.32)}, {OVER(133.32)}),
             Unit(QStringLiteral("atm"), {TIMES(101325)}, {OVER(101325)}),
         }},
        {Quantity::Energy,
         QStringLiteral("エネルギー"),
         QStringLiteral("energy"),
         {
             Base(QStringLiteral("J (N･m)"), QStringLiteral("J")),
             Unit(QStringLiteral("eV"), {TIMES(1.60218e-19)}, {OVER(1.60218e-19)}),
             Unit(QStringLiteral("erg"), {TIMES(1e-7)}, {OVER(1e-7)}),
             Unit(QStringLiteral("cal"), {TIMES(4.184)}, {OVER(4.184)}),
             // The only unit whose two captions differ.
             {QStringLiteral("Wh (W = J/s)"),
              QStringLiteral("Wh"),
              QStringLiteral("Wh"),
              {TIMES(3600)},
              {OVER(3600)}},
         }},
        {Quantity::Temperature,
         QStringLiteral("温度"),
         QStringLiteral("temperature"),
         {
             Base(QStringLiteral("K （絶対温度）"), QStringLiteral("K")),
             Unit(QStringLiteral("C （摂氏）"), QStringLiteral("C"), {PLUS(273.15)},
                  {MINUS(273.15)}),
             Unit(QStringLiteral("F （華氏）"), QStringLiteral("F"),
                  {MINUS(32), TIMES(5), OVER(9), PLUS(273.15)},
                  {MINUS(273.15), TIMES(9), OVER(5), PLUS(32)}),
         }},
        {Quantity::MagneticField,
         QStringLiteral("磁場"),
         QStringLiteral("magnetic-field"),
         {
             Base(QStringLiteral("A/m")),
             Unit(QStringLiteral("Oe"), {TIMES(1000), OVER(4), OverPi()},
                  {OVER(1000), TIMES(4), TimesPi()}),
         }},
        {Quantity::MagneticFlux,
         QStringLiteral("磁束"),
         QStringLiteral("magnetic-flux"),
         {
             Base(QStringLiteral("Wb (V･s)"), QStringLiteral("Wb")),
             Unit(QStringLiteral("Mx"), {TIMES(1e-8)}, {OVER(1e-8)}),
         }},
        {Quantity::MagneticFluxDensity,
         QStringLiteral("磁束密度"),
         QStringLiteral("magnetic-flux-density"),
         {
             Base(QStringLiteral("T (Wb/m^2)"), QStringLiteral("T")),
             Unit(QStringLiteral("G"), {TIMES(1e-4)}, {OVER(1e-4)}),
         }},
        {Quantity::Magnetization,
         QStringLiteral("磁化"),
         QStringLiteral("magnetization"),
         {
             Base(QStringLiteral("Wb/m^2")),
             Unit(QStringLiteral("emu/cm^2"), {TIMES(4e-4), TimesPi()}, {OVER(4e-4), OverPi()}),
         }},
        {Quantity::MagneticSusceptibility,
         QStringLiteral("磁化率"),
         QStringLiteral("magnetic-susceptibility"),
         {
             Base(QStringLiteral("H/m")),
             Unit(QStringLiteral("emu"), {TIMES(1.6e-6), TimesPi(), TimesPi()},
                  {OVER(1.6e-6), OverPi(), OverPi()}),
         }},
        {Quantity::MagneticPermeability,
         QStringLiteral("透磁率"),
         QStringLiteral("magnetic-permeability"),
         {
             Base(QStringLiteral("H/m")),
             Unit(QStringLiteral("emu"), {TIMES(4e-7), TimesPi()}, {OVER(4e-7), OverPi()}),
         }},
        {Quantity::Exposure,
         QStringLiteral("照射線量"),
         QStringLiteral("exposure"),
         {
             Base(QStringLiteral("C/kg")),
             Unit(QStringLiteral("R"), {TIMES(2.58e-4)}, {OVER(2.58e-4)}),
         }},
        {Quantity::AbsorbedDose,
         QStringLiteral("吸収線量"),
         QStringLiteral("absorbed-dose"),
         {
             Base(QStringLiteral("Gy (J/kg)"), QStringLiteral("Gy")),
             Unit(QStringLiteral("rad"), {TIMES(0.01)}, {OVER(0.01)}),
         }},
        {Quantity::Radioactivity,
         QStringLiteral("放射能"),
         QStringLiteral("radioactivity"),
         {
             Base(QStringLiteral("Bq (s^-1)"), QStringLiteral("Bq")),
             Unit(QStringLiteral("Ci"), {TIMES(3.7e10)}, {OVER(3.7e10)}),
         }},
        {Quantity::DoseEquivalent,
         QStringLiteral("線量当量"),
         QStringLiteral("dose-equivalent"),
         {
             Base(QStringLiteral("Sv (J/kg)"), QStringLiteral("Sv")),
             Unit(QStringLiteral("rem"), {TIMES(0.01)}, {OVER(0.01)}),
         }},
    };
}

#undef PLUS
#undef MINUS
#undef TIMES
#undef OVER

} // namespace

// The table is built on the first call, and the language makes that safe when several threads
// arrive at once. Later calls return the same vector, so references to its categories, units and
// steps stay good while the program runs.
const std::vector<UnitCategory> &UnitCatalogue::Categories()
{
    static const std::vector<UnitCategory> categories = BuildCatalogue();
    return categories;
}

// The id's number is the row index: Time is 0, Temperature 6 and DoseEquivalent 16. A value cast
// from outside that range makes at() throw std::out_of_range instead of reading past the rows.
const UnitCategory &UnitCatalogue::Category(Quantity quantity)
{
    // The rows stand in the order of the ids; the catalogue's test holds them to it.
    return Categories().at(static_cast<std::size_t>(quantity));
}

} // namespace quantaro
