/*
 * Answers for a push button's name, state, press action and key binding from the QPushButton
 * itself on each call, and leaves the rest to QAccessibleWidget.
 */
#include "ui/accessibility/accessible_push_button.h"

#include <QKeySequence>
#include <QPushButton>

namespace quantaro {

namespace {

// A caption as it is read: "&&" is a shown "&", a single "&" marks the mnemonic.
QString WithoutMnemonicMarks(QString caption)
{
    // The search goes on one past the place of the removed mark, so the second "&" of a pair is
    // skipped and kept: "&Save && Exit" becomes "Save && Exit", then "Save & Exit".
    for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at < caption.size();
         at = caption.indexOf(QLatin1Char('&'), at + 1)) {
        caption.remove(at, 1);
    }
    return caption;
}

} // namespace

AccessiblePushButton::AccessiblePushButton(QPushButton *button)
    : QAccessibleWidget(button, QAccessible::PushButton)
{
}

QPushButton *AccessiblePushButton::button() const
{
    return static_cast<QPushButton *>(widget());
}

QString AccessiblePushButton::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        if (button()->accessibleName().isEmpty()) {
            return WithoutMnemonicMarks(button()->text());
        }
        break;
    case QAccessible::Accelerator:
        return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    default:
        break;
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessiblePushButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    state.defaultButton = button()->isDefault();
    return state;
}

QStringList AccessiblePushButton::actionNames() const
{
    return QStringList{pressAction()} << QAccessibleWidget::actionNames();
}

void AccessiblePushButton::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        // A press on a disabled button is dropped. animateClick() returns at once and releases the
        // button a moment later, so the click is not yet done when this method returns.
        if (button()->isEnabled()) {
            button()->animateClick();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList AccessiblePushButton::keyBindingsForAction(const QString &actionName) const
{
    const QString mnemonic = text(QAccessible::Accelerator);
    // A caption without a mnemonic gives an empty string, which must become an empty list, not a
    // list with one blank key.
    if (actionName == pressAction() && !mnemonic.isEmpty()) {
        return {mnemonic};
    }
    return {};
}

} // namespace quantaro
