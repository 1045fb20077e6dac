#pragma once

class QAbstractButton;
class QLineEdit;

// The layout was measured with fonts this machine may not have. Where a stand-in draws a caption
// wider or taller than the control drawn for it, the control grows just enough to show the whole
// text: it keeps its left and top edges and never shrinks.

namespace quantaro {

// A radio button or push button, for its caption in its own font and style.
void GrowToShowCaption(QAbstractButton *button);

// A field whose text is fixed (a read-only constant), so that all of it shows without
// scrolling.
void GrowToShowText(QLineEdit *field);

} // namespace quantaro
