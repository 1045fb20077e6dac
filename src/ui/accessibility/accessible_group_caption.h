#pragma once

#include <QAccessibleWidget>

class QGroupBox;

namespace quantaro {

// A group box whose caption a screen reader's review of the screen (Orca's flat review) reads
// where it stands, on the group's top edge, as a sighted user reads it: the toolkit gives the
// reader the caption only as the group's name, which a review leaves out. A group of labels
// only (the prefix table) is read as one text, its caption followed by its lines' cells in
// reading order, each prefix with its power: the labels themselves are not read apart.
class AccessibleGroupCaption : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    AccessibleGroupCaption(QGroupBox *group, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Text
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Whether group holds labels only, read as one text: asked each time, as a group may be
    // read before its labels are made.
    static bool IsTableOfLabels(const QGroupBox *group);

private:
    QGroupBox *group() const;
    // What the review reads: the caption, and a table's cells after it.
    QString ShownText() const;
};

} // namespace quantaro
