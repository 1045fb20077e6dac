#pragma once

// The look every window of the application shares, set once on the application object before
// the first widget is built: the classic style the layout was drawn for and the window font.

namespace quantaro {

// Needs the application object. A style the user chose through QT_STYLE_OVERRIDE wins.
void ApplyApplicationLook();

} // namespace quantaro
