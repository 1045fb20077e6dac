#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace quantaro {

// Keeps a composition that the input method took back out of the field. Qt's IBus input context
// remembers the last composition even after the input method has withdrawn it without committing
// (Mozc's Esc), and commits that stale copy when the field loses focus or the window asks for the
// composition to be finished: the field would then hold, and convert, digits the user saw
// cancelled. The guard drops exactly that commit: the withdrawn text, committed while nothing is
// being composed, before a new composition starts. Every other input method event passes
// unchanged, so a composition still showing is committed as before.
void KeepWithdrawnCompositionsOut(QLineEdit *field);

} // namespace quantaro
