#include "ui/window_placement.h"

// The centring rule must hold at compile time for the screens it was designed on.
static_assert(quantaro::CentredWindowPosition({1024, 768}, quantaro::kDesignedOuterSize) ==
              QPoint(292, 198));
static_assert(quantaro::CentredWindowPosition({399, 300}, quantaro::kDesignedOuterSize).x() == -20);
