#pragma once

namespace quantaro {

// Installs the window's own accessible interfaces, once: every single-line field, the
// drop-down list, the unit buttons, the pages of the page control and the announcer. Call it
// before the first widget is read by a screen reader.
void InstallAccessibilityFactory();

} // namespace quantaro
