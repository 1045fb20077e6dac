#pragma once

class QLineEdit;

namespace quantaro {

// A field reached by Tab, Shift+Tab or a shortcut shows its whole text selected, as the toolkit
// does, but selects it just after the focus has arrived rather than while it arrives. The
// toolkit tells a screen reader of the selection before the focus; Orca 43 then says the field's
// value once for the selection and again for the focus. A key typed before the selection is made
// still finds the whole text selected, as the toolkit would have left it.
void SelectAllAfterFocusArrives(QLineEdit *field);

} // namespace quantaro
