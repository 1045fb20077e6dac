/*
 * Gives each tab, which has no widget of its own, an interface that works through the tab bar and
 * a fixed index. AccessibleTabRow makes these on demand in child(), registers them with the
 * toolkit and keeps their ids in tabs_ until its destructor gives them back. A tab reaches its row
 * by querying the tab bar's interface, so it holds no pointer to the row's interface.
 */
#include "ui/accessibility/accessible_tab_row.h"

#include <QPointer>
#include <QTabBar>

namespace quantaro {

namespace {

// One tab of the row: a page tab named by its caption, current when its page is shown. A click
// on it shows its page.
class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    AccessibleTab(QTabBar *row, int index) : row_(row), index_(index) {}

    int Index() const { return index_; }

    // The guarded pointer becomes null when the tab bar is deleted, and the index falls out of
    // range when tabs are removed: with three tabs left, index 3 is no longer valid. The methods
    // that use the bar test this first.
    bool isValid() const override { return row_ && index_ < row_->count(); }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        if (!isValid()) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        // Starts from the row's state, so that a disabled or hidden row shows in its tabs, then
        // replaces the focus flag, which marks the current tab alone.
        QAccessible::State state = parent()->state();
        state.focused = index_ == row_->currentIndex();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        // The tab's rectangle is in the bar's coordinates; adding the bar's origin on the screen
        // makes it global.
        return row_->tabRect(index_).translated(row_->mapToGlobal(QPoint(0, 0)));
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || kind != QAccessible::Name) {
            return {};
        }
        // An accessible name set for the tab goes before its caption.
        const QString name = row_->accessibleTabName(index_);
        return name.isEmpty() ? row_->tabText(index_) : name;
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(row_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        if (isValid() && actionName == pressAction()) {
            row_->setCurrentIndex(index_);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QTabBar> row_;
    int index_;
};

} // namespace

AccessibleTabRow::AccessibleTabRow(QTabBar *row) : QAccessibleWidget(row, QAccessible::PageTabList)
{
}

AccessibleTabRow::~AccessibleTabRow()
{
    // A tab has no object whose deletion would release its interface, so each registered one is
    // deleted here. An id of 0 is a slot that was never asked for.
    for (const QAccessible::Id id : std::as_const(tabs_)) {
        if (id) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

QTabBar *AccessibleTabRow::row() const
{
    return static_cast<QTabBar *>(widget());
}

QString AccessibleTabRow::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name) {
        const int current = row()->currentIndex();
        const QString name = row()->accessibleTabName(current);
        return name.isEmpty() ? row()->tabText(current) : name;
    }
    return QAccessibleWidget::text(kind);
}

int AccessibleTabRow::childCount() const
{
    return row()->count();
}

QAccessibleInterface *AccessibleTabRow::child(int index) const
{
    if (index < 0 || index >= row()->count()) {
        return nullptr;
    }
    // New slots hold 0, meaning not made yet: asking for tab 4 first makes five slots, of which
    // only the last is then filled.
    if (tabs_.size() <= index) {
        tabs_.resize(index + 1, 0);
    }
    if (!tabs_[index]) {
        auto *tab = new AccessibleTab(row(), index);
        tabs_[index] = QAccessible::registerAccessibleInterface(tab);
    }
    return QAccessible::accessibleInterface(tabs_[index]);
}

int AccessibleTabRow::indexOfChild(const QAccessibleInterface *child) const
{
    // The cast below relies on these tests: a page also has the page tab role but comes with an
    // object, and a tab of another row has another parent.
    if (!child || child->role() != QAccessible::PageTab || child->object() ||
        child->parent() != this) {
        return -1;
    }
    return static_cast<const AccessibleTab *>(child)->Index();
}

QAccessibleInterface *AccessibleTabRow::focusChild() const
{
    // Without a current tab the index is -1, and child() returns null.
    return child(row()->currentIndex());
}

} // namespace quantaro
