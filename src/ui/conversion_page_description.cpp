/*
 * Holds the table that gives each quantity the control numbers, layout departures and note of its
 * page. The table is built at compile time, and the build stops unless each row's index equals its
 * quantity's value. That match lets ConversionPageOf index the table directly instead of searching
 * it. An optional field that a row leaves out keeps its default, which means the common layout
 * rule, or no note. The table is constant, so the references handed out stay valid while the
 * program runs.
 */
#include "ui/conversion_page_description.h"

namespace quantaro {

namespace {

// The spans in kTable only point at these arrays, so the arrays need static storage. Entry k is
// the width of button k from the top: the first from button is 65 wide, the fourth 41. RadioColumn
// gives a button past the end of its array the common width.
constexpr int kTimeFromWidths[] = {65, 57, 41, 41};
constexpr int kTimeToWidths[] = {57, 57, 49, 41};

// clang-format off
constexpr std::array<ConversionPageDescription, kQuantityCount> kTable = {{
    {.quantity = Quantity::Time,
     .tabSheet = 3, .fromGroup = 1, .firstFromRadio = 1, .input = 1, .output = 2,
     .button = 1, .arrowLabel = 32, .inputLabel = 33,
     .fromRadioWidths = kTimeFromWidths, .toRadioWidths = kTimeToWidths},
    {.quantity = Quantity::Length,
     .tabSheet = 18, .fromGroup = 32, .firstFromRadio = 81, .input = 31, .output = 32,
     .button = 16, .arrowLabel = 111, .inputLabel = 112},
    {.quantity = Quantity::Weight,
     .tabSheet = 19, .fromGroup = 34, .firstFromRadio = 91, .input = 33, .output = 34,
     .button = 17, .arrowLabel = 114, .inputLabel = 115},
    {.quantity = Quantity::Force,
     .tabSheet = 4, .fromGroup = 3, .firstFromRadio = 9, .input = 3, .output = 4,
     .button = 2, .arrowLabel = 35, .inputLabel = 36},
    {.quantity = Quantity::Stress,
     .tabSheet = 5, .fromGroup = 5, .firstFromRadio = 15, .input = 5, .output = 6,
     .button = 3, .arrowLabel = 38, .inputLabel = 39},
    {.quantity = Quantity::Energy,
     .tabSheet = 6, .fromGroup = 7, .firstFromRadio = 25, .input = 7, .output = 8,
     .button = 4, .arrowLabel = 41, .inputLabel = 42},
    {.quantity = Quantity::Temperature,
     .tabSheet = 7, .fromGroup = 9, .firstFromRadio = 35, .input = 9, .output = 10,
     .button = 5, .arrowLabel = 44, .inputLabel = 45},
    {.quantity = Quantity::MagneticField,
     .tabSheet = 8, .fromGroup = 11, .firstFromRadio = 41, .input = 11, .output = 12,
     .button = 6, .arrowLabel = 47, .inputLabel = 48},
    {.quantity = Quantity::MagneticFlux,
     .tabSheet = 9, .fromGroup = 13, .firstFromRadio = 45, .input = 13, .output = 14,
     .button = 7, .arrowLabel = 50, .inputLabel = 51},
    {.quantity = Quantity::MagneticFluxDensity,
     .tabSheet = 10, .fromGroup = 15, .firstFromRadio = 49, .input = 15, .output = 16,
     .button = 8, .arrowLabel = 53, .inputLabel = 54},
    {.quantity = Quantity::Magnetization,
     .tabSheet = 11, .fromGroup = 17, .firstFromRadio = 53, .input = 17, .output = 18,
     .button = 9, .arrowLabel = 56, .inputLabel = 57,
     .note = NoteLabel{59, QRect(56, 128, 301, 12),
                       u"質量磁化\u300010^-3 Wb\uFF65m/kg = Wb\uFF65m/g = 4\u03C0\u00D710^-7 emg/g"}},
    {.quantity = Quantity::MagneticSusceptibility,
     .tabSheet = 12, .fromGroup = 19, .firstFromRadio = 57, .input = 19, .output = 20,
     .button = 10, .arrowLabel = 60, .inputLabel = 61,
     .note = NoteLabel{63, QRect(40, 128, 330, 12),
                       u"質量磁化率\u300010^-3 Hm^2/kg = Hm^2/g = (4\u03C0)^2\u00D710^-7 emg/g"}},
    {.quantity = Quantity::MagneticPermeability,
     .tabSheet = 13, .fromGroup = 21, .firstFromRadio = 61, .input = 21, .output = 22,
     .button = 11, .arrowLabel = 64, .inputLabel = 65},
    {.quantity = Quantity::Exposure,
     .tabSheet = 14, .fromGroup = 23, .firstFromRadio = 65, .input = 23, .output = 24,
     .button = 12, .arrowLabel = 67, .inputLabel = 68},
    {.quantity = Quantity::AbsorbedDose,
     .tabSheet = 15, .fromGroup = 25, .firstFromRadio = 69, .input = 25, .output = 26,
     .button = 13, .arrowLabel = 70, .inputLabel = 71},
    {.quantity = Quantity::Radioactivity,
     .tabSheet = 16, .fromGroup = 27, .firstFromRadio = 73, .input = 27, .output = 28,
     .button = 14, .arrowLabel = 73, .inputLabel = 74,
     .arrowTop = 28},
    {.quantity = Quantity::DoseEquivalent,
     .tabSheet = 17, .fromGroup = 29, .firstFromRadio = 77, .input = 29, .output = 30,
     .button = 15, .arrowLabel = 76, .inputLabel = 77},
}};
// clang-format on

// A row left out leaves a zero-initialised row at the end, whose quantity is Time; a row too
// many does not compile. So every row must stand at its own quantity's index.
constexpr bool EveryRowAtItsQuantity()
{
    for (std::size_t k = 0; k < kTable.size(); ++k) {
        // With the Length row left out, Weight (id 2) would stand at index 1 and fail here. With
        // only the last row left out, the zero row at index 16 has id 0 and fails too.
        if (static_cast<std::size_t>(kTable[k].quantity) != k) {
            return false;
        }
    }
    return true;
}
// Only the ids are compared: a control number used in two rows would still compile.
static_assert(EveryRowAtItsQuantity(), "one page row per quantity, in the order of the ids");

} // namespace

const std::array<ConversionPageDescription, kQuantityCount> &ConversionPageTable()
{
    return kTable;
}

// The quantity must be a real id, below kQuantityCount, because operator[] does not check the
// index. Force, id 3, gets the row at index 3, whose tabSheet is 4.
const ConversionPageDescription &ConversionPageOf(Quantity quantity)
{
    return kTable[static_cast<std::size_t>(quantity)];
}

} // namespace quantaro
