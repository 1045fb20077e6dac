#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace quantaro {

// A drop-down list as a screen reader sees it: named by its own accessible name whatever item
// is shown (the toolkit names such a list after its current item, so its name would be lost
// once an item is chosen), with the shown item as its value and as its text (where readers
// look for a list's value), and its popup list as its child.
class AccessibleDropDownList : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleDropDownList(QComboBox *list);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // The shown item's text, read only and without a caret.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QComboBox *list() const;
};

// A change of the shown item in the closed list (arrow keys, mouse wheel) is said by the screen
// reader while the list has the focus: the toolkit reports it as a change of the list's name,
// which readers take for a repeat of what they have just said. An item picked in the opened
// list is not said again: the reader has said it there.
void SpeakItemChanges(QComboBox *list);

} // namespace quantaro
