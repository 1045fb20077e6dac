#pragma once

#include <QAccessibleWidget>

class QRadioButton;

namespace quantaro {

// A unit's radio button. The group box around it is already read as the button's container, so
// the button does not name the group box as its label as well: the group's name is said once
// when the focus enters the group, not again with every unit.
class AccessibleUnitButton : public QAccessibleWidget
{
public:
    explicit AccessibleUnitButton(QRadioButton *button);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QRadioButton *button() const;
};

} // namespace quantaro
