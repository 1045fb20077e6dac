#pragma once

#include <QAccessibleWidget>
#include <QWidgetList>

class QTabWidget;
class QToolButton;

namespace quantaro {

// A page control read in the order of its parts on the screen: the tab row, the row's two
// scroll arrows (kept out of the row, whose children are the tabs alone), then the stack of
// pages.
class AccessiblePageControl : public QAccessibleWidget
{
public:
    explicit AccessiblePageControl(QTabWidget *control);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QWidgetList parts() const;
};

// A scroll arrow of a tab row: a push button named as the toolkit names it (in the user's
// language where the toolkit's translation is loaded), the child of the row's page control, or
// of a row that stands alone.
class AccessibleScrollArrow : public QAccessibleWidget
{
public:
    explicit AccessibleScrollArrow(QToolButton *arrow);

    QAccessibleInterface *parent() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QToolButton *arrow() const;
};

// The scroll arrows of a tab row, left then right; none where the row has none.
QList<QToolButton *> ScrollArrows(const QWidget *tabRow);

} // namespace quantaro
