#pragma once

#include <QAccessibleWidget>
#include <QList>

class QTabBar;

namespace quantaro {

// The tab row of a page control: one child per tab, and nothing else, so that a reader counts
// the pages ("6 of 19"). The row's scroll arrows are the page control's children
// (AccessiblePageControl). The row is named by its current tab, as the toolkit names it.
class AccessibleTabRow : public QAccessibleWidget
{
public:
    explicit AccessibleTabRow(QTabBar *row);
    ~AccessibleTabRow() override;

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

private:
    QTabBar *row() const;

    // The tabs' interfaces, made when first asked for and kept as long as the row's.
    mutable QList<QAccessible::Id> tabs_;
};

} // namespace quantaro
