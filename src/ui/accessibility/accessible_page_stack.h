#pragma once

#include <QAccessibleWidget>

class QStackedWidget;

namespace quantaro {

// The stack that holds the pages under the tab row. Its children are the pages in tab order,
// whichever page is shown: the widget's own child list follows the stacking order, which
// showing a page changes. The stack says nothing of its own; a reader passes over it.
class AccessiblePageStack : public QAccessibleWidget
{
public:
    explicit AccessiblePageStack(QStackedWidget *stack);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QStackedWidget *stack() const;
};

} // namespace quantaro
