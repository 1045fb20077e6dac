#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The control names of the seventeen conversion pages and their departures from the common
// layout rule. The units, captions and chains come from the unit catalogue; this table holds
// only what the window adds to them, one row per page in page order.

namespace quantaro {

struct NoteLabel
{
    int label; // LabelN
    QRect geometry;
    QString caption;
};

struct ConversionPageNames
{
    int tabSheet;       // TabSheetN
    int fromGroup;      // GroupBoxN of the from group; the to group is the next one
    int firstFromRadio; // RadioButtonN of the first from unit; the rest follow in unit order
    int firstToRadio;
    int input; // EditN of the input field
    int output;
    int button;                       // ButtonN; its handler is ButtonNClick
    int arrowLabel;                   // LabelN of "→"
    int inputLabel;                   // LabelN of "換算前値"; "換算後値" is the next label
    std::optional<int> arrowTop;      // where the arrow departs from the rule
    std::vector<int> fromRadioWidths; // where the radio buttons are narrower than the rule's
    std::vector<int> toRadioWidths;
    std::optional<NoteLabel> note;
};

inline constexpr std::size_t kConversionPageCount = 17;

const std::array<ConversionPageNames, kConversionPageCount> &ConversionPageTable();

} // namespace quantaro
