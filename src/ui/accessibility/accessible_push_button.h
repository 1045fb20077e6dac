#pragma once

#include <QAccessibleWidget>

class QPushButton;

namespace quantaro {

// A push button as the toolkit reads it, less one thing: the toolkit gives the button that
// takes Enter ("default" while it has the focus, as every button of the window and the box's OK
// is) the key binding "Enter", which Orca 48 takes for a mnemonic and speaks as its last letter,
// "r". Enter and Space press any focused button; the only key binding a button reports is the
// mnemonic of its caption, where it has one.
class AccessiblePushButton : public QAccessibleWidget
{
public:
    explicit AccessiblePushButton(QPushButton *button);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QPushButton *button() const;
};

} // namespace quantaro
