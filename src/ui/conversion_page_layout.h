#pragma once

#include "ui/conversion_page_description.h"

#include <QRect>
#include <vector>

namespace quantaro {

// Where every control of a conversion page stands, in pixels at 96 pixels per inch, relative to
// the page (radio buttons relative to their group box).
struct ConversionPageLayout
{
    QRect fromGroup;
    QRect toGroup;
    std::vector<QRect> fromRadios;
    std::vector<QRect> toRadios;
    QRect arrowLabel;
    QRect inputLabel;
    QRect outputLabel;
    QRect convertButton;
    QRect input;
    QRect output;
};

// The common rule for a page of unitCount units (2 to 5), with the page's own departures.
ConversionPageLayout LayOutConversionPage(int unitCount, const ConversionPageDescription &page);

} // namespace quantaro
