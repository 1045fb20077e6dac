/*
 * Notes when a page's state or children are read while it is hidden, and on request drops the
 * accessible objects of such a page and its descendants, so that the next query makes new ones.
 */
#include "ui/accessibility/renew_accessible_objects.h"

#include <QAccessible>
#include <QWidget>

namespace quantaro {

AccessiblePage::AccessiblePage(QWidget *page) : QAccessibleWidget(page, QAccessible::PageTab) {}

void AccessiblePage::NoteRead() const
{
    if (widget()->isHidden()) {
        readWhileHidden_ = true;
    }
}

QAccessible::State AccessiblePage::state() const
{
    NoteRead();
    return QAccessibleWidget::state();
}

QAccessibleInterface *AccessiblePage::child(int index) const
{
    NoteRead();
    return QAccessibleWidget::child(index);
}

void RenewAccessibleObjects(QWidget *page)
{
    if (!QAccessible::isActive()) {
        return; // no reader has read anything
    }
    const auto *read =
        dynamic_cast<const AccessiblePage *>(QAccessible::queryAccessibleInterface(page));
    // A page whose interface is not an AccessiblePage leaves read null and is renewed too.
    if (read && !read->ReadWhileHidden()) {
        return;
    }
    QList<QWidget *> widgets{page};
    widgets << page->findChildren<QWidget *>();
    // The page is first in the list, so read dangles after the first turn.
    for (QWidget *widget : widgets) {
        if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(widget)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        }
    }
}

} // namespace quantaro
