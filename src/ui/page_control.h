#pragma once

#include "conversion/unit_catalogue.h"

#include <array>

class QTabWidget;
class QWidget;

namespace quantaro {

// PageControl1 at its place in parent, with its nineteen tabs in page order: the about page, made
// here, then constantsPage, then one page per quantity under the quantity's caption. The tab row
// scrolls with arrow buttons that only the mouse uses.
QTabWidget *MakePageControl(QWidget *parent, QWidget *constantsPage,
                            const std::array<QWidget *, kQuantityCount> &conversionPages);

} // namespace quantaro
