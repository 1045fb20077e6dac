/*
 * Lists the pages of a stacked widget by their index in it, so that childCount(), child() and
 * indexOfChild() share one numbering.
 */
#include "ui/accessibility/accessible_page_stack.h"

#include <QStackedWidget>

namespace quantaro {

AccessiblePageStack::AccessiblePageStack(QStackedWidget *stack)
    : QAccessibleWidget(stack, QAccessible::Client)
{
}

QStackedWidget *AccessiblePageStack::stack() const
{
    return static_cast<QStackedWidget *>(widget());
}

int AccessiblePageStack::childCount() const
{
    return stack()->count();
}

QAccessibleInterface *AccessiblePageStack::child(int index) const
{
    return QAccessible::queryAccessibleInterface(stack()->widget(index));
}

int AccessiblePageStack::indexOfChild(const QAccessibleInterface *child) const
{
    // Only a widget may be cast below; an interface without an object gives -1.
    if (!child || !child->object() || !child->object()->isWidgetType()) {
        return -1;
    }
    return stack()->indexOf(static_cast<QWidget *>(child->object()));
}

} // namespace quantaro
