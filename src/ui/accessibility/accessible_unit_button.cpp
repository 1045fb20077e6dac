/*
 * Presents a radio button to a screen reader with its caption, its checked state and a press
 * action. Each answer starts from the live button or from the base class. What the base class
 * reports as relations is filtered before it is passed on.
 */
#include "ui/accessibility/accessible_unit_button.h"

#include <QRadioButton>

namespace quantaro {

AccessibleUnitButton::AccessibleUnitButton(QRadioButton *button)
    : QAccessibleWidget(button, QAccessible::RadioButton)
{
}

QRadioButton *AccessibleUnitButton::button() const
{
    return static_cast<QRadioButton *>(widget());
}

QString AccessibleUnitButton::text(QAccessible::Text kind) const
{
    // An accessible name set on the button goes before its caption.
    if (kind == QAccessible::Name && button()->accessibleName().isEmpty()) {
        return button()->text();
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessibleUnitButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleUnitButton::relations(QAccessible::Relation match) const
{
    auto all = QAccessibleWidget::relations(match);
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> kept;
    for (const auto &relation : all) {
        // The relation is a set of flags, so the label bit is tested by itself. Only a label that
        // is the button's parent is dropped; other labels and relations stay.
        const bool groupAsLabel = (relation.second & QAccessible::Label) && relation.first &&
                                  relation.first->object() == button()->parent();
        if (!groupAsLabel) {
            kept << relation;
        }
    }
    return kept;
}

QStringList AccessibleUnitButton::actionNames() const
{
    return QStringList{pressAction()} << QAccessibleWidget::actionNames();
}

void AccessibleUnitButton::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        // A click behaves like the user's own: it emits the button's signals, and a disabled
        // button ignores it.
        button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace quantaro
