/*
 * Exposes a tab widget as a flat, ordered list of its parts. AccessiblePageControl rebuilds that
 * list through parts() for each count, child or index request, so the three share one numbering
 * that follows the widgets as they are. As widgets the arrows belong to the tab bar;
 * AccessibleScrollArrow::parent() names the page control instead, so that going up from an arrow
 * matches going down to it.
 */
#include "ui/accessibility/accessible_page_control.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace quantaro {

QList<QToolButton *> ScrollArrows(const QWidget *tabRow)
{
    QList<QToolButton *> arrows;
    // The names the toolkit gives the arrows it makes for a tab row.
    for (const char *name : {"ScrollLeftButton", "ScrollRightButton"}) {
        // An arrow that is not found is skipped, so the result holds no null pointers.
        if (auto *arrow =
                tabRow->findChild<QToolButton *>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
            arrows << arrow;
        }
    }
    return arrows;
}

AccessiblePageControl::AccessiblePageControl(QTabWidget *control)
    : QAccessibleWidget(control, QAccessible::Client)
{
}

QWidgetList AccessiblePageControl::parts() const
{
    const auto *control = static_cast<const QTabWidget *>(widget());
    // With both arrows present the row is 0, the arrows 1 and 2, and the stack 3; without arrows
    // the stack is 1.
    QWidgetList parts{control->tabBar()};
    for (QToolButton *arrow : ScrollArrows(control->tabBar())) {
        parts << arrow;
    }
    if (auto *stack = control->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        parts << stack;
    }
    return parts;
}

int AccessiblePageControl::childCount() const
{
    return static_cast<int>(parts().size());
}

QAccessibleInterface *AccessiblePageControl::child(int index) const
{
    const QWidgetList all = parts();
    if (index < 0 || index >= all.size()) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(all.at(index));
}

int AccessiblePageControl::indexOfChild(const QAccessibleInterface *child) const
{
    // The cast below is valid only for widgets. An interface without an object, such as a single
    // tab's, also ends here.
    if (!child || !child->object() || !child->object()->isWidgetType()) {
        return -1;
    }
    return static_cast<int>(parts().indexOf(static_cast<QWidget *>(child->object())));
}

AccessibleScrollArrow::AccessibleScrollArrow(QToolButton *arrow)
    : QAccessibleWidget(arrow, QAccessible::PushButton)
{
}

QToolButton *AccessibleScrollArrow::arrow() const
{
    return static_cast<QToolButton *>(widget());
}

QAccessibleInterface *AccessibleScrollArrow::parent() const
{
    // Asked each time: the row may have been put into its page control after the arrow was made.
    QWidget *row = arrow()->parentWidget();
    QWidget *control = row->parentWidget();
    // The cast of a null control fails too, so a row without a parent is itself the answer.
    return QAccessible::queryAccessibleInterface(qobject_cast<QTabWidget *>(control) ? control
                                                                                     : row);
}

QStringList AccessibleScrollArrow::actionNames() const
{
    return {pressAction()};
}

void AccessibleScrollArrow::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        arrow()->click();
    }
}

} // namespace quantaro
