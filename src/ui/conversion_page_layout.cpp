/*
 * Computes the fixed rectangles of a page from its unit count and its description's departures.
 * Each further unit adds 24 pixels: the groups grow, and the labels, button and fields below them
 * move down together.
 */
#include "ui/conversion_page_layout.h"

#include "ui/window_placement.h"

namespace quantaro {

namespace {

constexpr int kRadioWidth = 113;

int ArrowTop(int unitCount)
{
    switch (unitCount) {
    case 2:
        return 32;
    case 3:
        return 40;
    case 4:
        return 56;
    default:
        return 64;
    }
}

std::vector<QRect> RadioColumn(int unitCount, std::span<const int> widths)
{
    std::vector<QRect> radios;
    for (int k = 0; k < unitCount; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        // A width list may be shorter than the column or empty; the buttons it does not reach take
        // kRadioWidth.
        const int width = i < widths.size() ? widths[i] : kRadioWidth;
        radios.emplace_back(16, 16 + 24 * k, width, 17);
    }
    return radios;
}

} // namespace

ConversionPageLayout LayOutConversionPage(int n, const ConversionPageDescription &page)
{
    // With four units the groups are 113 high and end at 121, the labels start at 128 and the
    // fields at 144.
    const int groupHeight = 24 * n + 17;
    const int labelTop = 24 * n + 32;
    const int fieldTop = 24 * n + 48;
    ConversionPageLayout layout;
    layout.fromGroup = QRect(24, 8, 145, groupHeight);
    layout.toGroup = QRect(240, 8, 145, groupHeight);
    layout.fromRadios = RadioColumn(n, page.fromRadioWidths);
    layout.toRadios = RadioColumn(n, page.toRadioWidths);
    layout.arrowLabel = QRect(192, page.arrowTop.value_or(ArrowTop(n)), 29, 27);
    layout.inputLabel = QRect(72, labelTop, 48, 12);
    layout.outputLabel = QRect(288, labelTop, 48, 12);
    layout.convertButton = QRect(176, labelTop, 57, 41);
    layout.input = QRect(QPoint(24, fieldTop), kFieldSize);
    layout.output = QRect(QPoint(240, fieldTop), kFieldSize);
    return layout;
}

} // namespace quantaro
