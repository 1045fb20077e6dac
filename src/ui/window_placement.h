#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quantaro {

// The designed outer size of the window, frame and caption bar included, and the client area
// inside it (a 4-pixel sizing frame on each side and a 19-pixel caption bar).
inline constexpr QSize kDesignedOuterSize{440, 371};
inline constexpr QSize kDesignedClientSize{432, 344};

// The size of every single-line field the window lays out: a conversion page's input and output
// fields and the calculator's three terms. A 15-digit result in exponent form fits it.
inline constexpr QSize kFieldSize{145, 20};

// The page control and the calculator panel below it, in the client area.
inline constexpr QRect kPageControlGeometry{8, 8, 417, 257};
inline constexpr QRect kCalculatorGeometry{8, 272, 417, 65};

// The room the controls take in the client area: from its top-left corner to the lower right
// corner of the calculator panel, the lowest and rightmost control (425 x 337).
inline constexpr QSize kControlsExtent{kCalculatorGeometry.x() + kCalculatorGeometry.width(),
                                       kCalculatorGeometry.y() + kCalculatorGeometry.height()};
static_assert(kPageControlGeometry.x() + kPageControlGeometry.width() <= kControlsExtent.width());

// Where the window's outer frame goes to stand centred on a screen: (screen - window) / 2 in
// each direction, truncated toward zero and not clamped, so a window wider than the screen
// starts partly off it (a 399-pixel screen gives -20, not -21).
constexpr QPoint CentredWindowPosition(QSize screen, QSize window)
{
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

} // namespace quantaro
