#include "ui/edit_field.h"

#include "ui/select_after_focus.h"
#include "ui/withdrawn_composition_guard.h"

#include <QLineEdit>
#include <limits>

namespace quantaro {

QLineEdit *MakeEditField(QWidget *parent, const QString &name, const QString &spokenName,
                         const QRect &geometry)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    // Its own name for a screen reader; otherwise a field would be named after its surroundings.
    field->setAccessibleName(spokenName);
    field->setGeometry(geometry);
    // A long paste is kept whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setCursor(Qt::IBeamCursor);
    KeepWithdrawnCompositionsOut(field);
    SelectAllAfterFocusArrives(field);
    return field;
}

} // namespace quantaro
