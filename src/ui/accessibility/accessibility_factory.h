#pragma once

namespace quantaro {

// Installs the window's own accessible interfaces, once: every single-line field, the
// drop-down list, the unit buttons, the page control with its tab row, scroll arrows, page stack
// and pages, and the announcer. Call it before the first widget is read by a screen reader.
void InstallAccessibilityFactory();

} // namespace quantaro
