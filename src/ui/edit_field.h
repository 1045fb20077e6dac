#pragma once

#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

namespace quantaro {

// A single-line field the user types into: the given objectName and place, named for a screen
// reader by spokenName, with no length limit of its own and the I-beam cursor; a composition the
// input method withdrew stays out of it.
QLineEdit *MakeEditField(QWidget *parent, const QString &name, const QString &spokenName,
                         const QRect &geometry);

} // namespace quantaro
