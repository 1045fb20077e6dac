/*
 * Gives a group box a read-only text interface beside its widget interface. ShownText() builds the
 * text anew from the current title and labels, and the count, the substrings and the bounds checks
 * all go through it, so nothing is cached and a changed label shows at the next call.
 * IsTableOfLabels() decides on each call whether the labels are folded into that text or left as
 * children. The caret and selection methods give fixed answers or do nothing.
 */
#include "ui/accessibility/accessible_group_caption.h"

#include "ui/accessibility/whole_text_run.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace quantaro {

AccessibleGroupCaption::AccessibleGroupCaption(QGroupBox *group, QAccessible::Role role)
    : QAccessibleWidget(group, role)
{
}

bool AccessibleGroupCaption::IsTableOfLabels(const QGroupBox *group)
{
    const QList<QWidget *> children = group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // all_of is true for an empty list, so without the first test a group that has no children yet
    // would pass for a table.
    return !children.isEmpty() && std::all_of(children.begin(), children.end(), [](QWidget *w) {
        return qobject_cast<QLabel *>(w) != nullptr;
    });
}

QGroupBox *AccessibleGroupCaption::group() const
{
    return static_cast<QGroupBox *>(widget());
}

QString AccessibleGroupCaption::ShownText() const
{
    QString shown = group()->title();
    if (!IsTableOfLabels(group())) {
        return shown;
    }
    QList<QLabel *> cells = group()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // Line by line, left to right: a prefix, then its power.
    std::stable_sort(cells.begin(), cells.end(), [](const QLabel *a, const QLabel *b) {
        // Cells of one line must have exactly the same y: (0, 10), (60, 10) and (0, 30) are read
        // in that order, but a cell at y 11 would come after all those at 10.
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    for (const QLabel *cell : cells) {
        if (!cell->isHidden()) {
            shown += QLatin1Char(' ') + cell->text().trimmed();
        }
    }
    return shown;
}

QString AccessibleGroupCaption::text(QAccessible::Text kind) const
{
    // The name is the caption alone, without a table's cells. An accessible name set on the group
    // wins, through the base class.
    if (kind == QAccessible::Name && group()->accessibleName().isEmpty()) {
        return group()->title();
    }
    return QAccessibleWidget::text(kind);
}

void *AccessibleGroupCaption::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        // The cast moves the pointer to the second base; a bare this turned into void * would
        // point at the wrong one.
        return static_cast<QAccessibleTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

int AccessibleGroupCaption::childCount() const
{
    // child() and indexOfChild() must test the same condition, or the count would promise children
    // that cannot be fetched.
    return IsTableOfLabels(group()) ? 0 : QAccessibleWidget::childCount();
}

QAccessibleInterface *AccessibleGroupCaption::child(int index) const
{
    return IsTableOfLabels(group()) ? nullptr : QAccessibleWidget::child(index);
}

int AccessibleGroupCaption::indexOfChild(const QAccessibleInterface *child) const
{
    return IsTableOfLabels(group()) ? -1 : QAccessibleWidget::indexOfChild(child);
}

void AccessibleGroupCaption::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

int AccessibleGroupCaption::selectionCount() const
{
    return 0;
}

void AccessibleGroupCaption::addSelection(int, int) {}

void AccessibleGroupCaption::removeSelection(int) {}

void AccessibleGroupCaption::setSelection(int, int, int) {}

int AccessibleGroupCaption::cursorPosition() const
{
    return 0;
}

void AccessibleGroupCaption::setCursorPosition(int) {}

QString AccessibleGroupCaption::text(int startOffset, int endOffset) const
{
    const QString shown = ShownText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    // Clamped against the clamped start, so the length is never negative: in a text of 5, (3, 99)
    // gives 2 characters and (4, 2) gives none.
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

int AccessibleGroupCaption::characterCount() const
{
    return static_cast<int>(ShownText().size());
}

QRect AccessibleGroupCaption::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount() || !group()->isVisible()) {
        return {};
    }
    // The caption's place on the group's top edge, on the screen: the review puts the whole
    // text on the caption's line.
    QStyleOptionGroupBox option;
    option.initFrom(group());
    option.text = group()->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group()->alignment();
    const QRect caption = group()->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group());
    return QRect(group()->mapToGlobal(caption.topLeft()), caption.size());
}

int AccessibleGroupCaption::offsetAtPoint(const QPoint &point) const
{
    // A hidden group or an empty text has an empty rectangle, which contains no point. All
    // characters share one rectangle, so a hit can only give 0.
    return characterRect(0).contains(point) ? 0 : -1;
}

void AccessibleGroupCaption::scrollToSubstring(int, int) {}

QString AccessibleGroupCaption::attributes(int offset, int *startOffset, int *endOffset) const
{
    WholeTextRun(offset, characterCount(), startOffset, endOffset);
    return {};
}

} // namespace quantaro
