/*
 * Presents a combo box to a screen reader as a control whose value and read-only text are both the
 * shown item, and whose single child is the popup's view. The interface caches nothing: each
 * answer comes from the live widget, so state, text and child follow it. Separately,
 * SpeakItemChanges connects the list's index signal to Announce, and a watcher on the popup's
 * container holds back the announcement for picks made in the opened list.
 */
#include "ui/accessibility/accessible_drop_down_list.h"

#include "ui/accessibility/announcer.h"
#include "ui/accessibility/whole_text_run.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QTimer>

namespace quantaro {

AccessibleDropDownList::AccessibleDropDownList(QComboBox *list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

QComboBox *AccessibleDropDownList::list() const
{
    return static_cast<QComboBox *>(widget());
}

QString AccessibleDropDownList::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value) {
        return list()->currentText();
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessibleDropDownList::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.hasPopup = true;
    // Expanded and collapsed both come from the view's visibility, so exactly one of them is set.
    state.expanded = list()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

int AccessibleDropDownList::childCount() const
{
    return 1;
}

QAccessibleInterface *AccessibleDropDownList::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
}

int AccessibleDropDownList::indexOfChild(const QAccessibleInterface *child) const
{
    return child && child->object() == list()->view() ? 0 : -1;
}

void *AccessibleDropDownList::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base class, so the pointer has to be adjusted by this cast
    // before it becomes a void pointer; a bare this would point at the wrong base.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleDropDownList::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString AccessibleDropDownList::text(int startOffset, int endOffset) const
{
    // The end is exclusive: for "Metre", 1 to 3 gives "et". A reversed range gives an empty
    // string.
    if (startOffset > endOffset) {
        return {};
    }
    return list()->currentText().mid(startOffset, endOffset - startOffset);
}

int AccessibleDropDownList::characterCount() const
{
    return static_cast<int>(list()->currentText().size());
}

QString AccessibleDropDownList::attributes(int offset, int *startOffset, int *endOffset) const
{
    WholeTextRun(offset, characterCount(), startOffset, endOffset);
    return {};
}

QStringList AccessibleDropDownList::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} << QAccessibleWidget::actionNames();
}

void AccessibleDropDownList::doAction(const QString &actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction()) {
        // Both actions toggle the popup, so a reader can close the list with the same action that
        // opened it.
        if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

namespace {

// Notes when the opened list has just closed: an item picked there has already been said by the
// screen reader, as the user moved onto it and as the focus came back to the closed list.
class OpenedListWatch : public QObject
{
public:
    explicit OpenedListWatch(QComboBox *list) : QObject(list)
    {
        list->view()->parentWidget()->installEventFilter(this);
    }

    bool JustClosed() const { return justClosed_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            // The pick follows the closing in the same event; the note lasts until it is done.
            justClosed_ = true;
            // A zero timer fires once control is back in the event loop, after the index change
            // made by the closing event has been handled.
            QTimer::singleShot(0, this, [this] { justClosed_ = false; });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool justClosed_ = false;
};

} // namespace

void SpeakItemChanges(QComboBox *list)
{
    auto *watch = new OpenedListWatch(list);
    // The index is -1 when no item is current, as after clearing the list, and nothing is said
    // then.
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list, watch](int index) {
        // Only a change the user makes in the closed list; the carry-over resets it silently.
        if (index >= 0 && list->hasFocus() && !watch->JustClosed()) {
            Announce(list, list->currentText());
        }
    });
}

} // namespace quantaro
