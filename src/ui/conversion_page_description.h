#pragma once

#include "conversion/unit_catalogue.h"

#include <QRect>
#include <QStringView>
#include <array>
#include <optional>
#include <span>

// What the window adds to each quantity of the unit catalogue to make its page: the numbers in
// the names of the page's controls, where the page departs from the common layout rule, and its
// note. The units, their captions and chains come from the catalogue.

namespace quantaro {

struct NoteLabel
{
    int label; // LabelN
    QRect geometry;
    QStringView caption;
};

struct ConversionPageDescription
{
    Quantity quantity;
    int tabSheet;  // TabSheetN
    int fromGroup; // GroupBoxN of the from group; the to group is the next one
    // RadioButtonN of the first from unit; the other from units follow in unit order, then the
    // to units in the same order
    int firstFromRadio;
    int input; // EditN of the input field
    int output;
    int button;                       // ButtonN of the convert button
    int arrowLabel;                   // LabelN of "→"
    int inputLabel;                   // LabelN of "換算前値"; "換算後値" is the next label
    std::optional<int> arrowTop = {}; // where the arrow departs from the rule
    // Where the radio buttons are narrower than the rule's, from top to bottom.
    std::span<const int> fromRadioWidths = {};
    std::span<const int> toRadioWidths = {};
    std::optional<NoteLabel> note = {};
};

// One description per quantity, at the quantity's index (the order of the pages).
const std::array<ConversionPageDescription, kQuantityCount> &ConversionPageTable();

const ConversionPageDescription &ConversionPageOf(Quantity quantity);

} // namespace quantaro
