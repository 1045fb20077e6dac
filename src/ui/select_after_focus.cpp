#include "ui/select_after_focus.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace quantaro {

namespace {

bool SelectsOnFocus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

class SelectAfterFocus : public QObject
{
public:
    explicit SelectAfterFocus(QLineEdit *field) : QObject(field), field_(field) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            // A key or a composition can come before the queued selection, when the keys come
            // faster than the window's events are handled. The toolkit would have selected the
            // text as the focus came, so the key replaces the whole text: select it now.
            SelectIfPending();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            pending_ = false; // a click places the cursor, as it would in a selected text
            return false;
        case QEvent::FocusIn:
            break;
        default:
            return false;
        }
        if (!SelectsOnFocus(static_cast<QFocusEvent *>(event)->reason()) ||
            field_->hasSelectedText()) {
            return false; // the toolkit keeps a selection there already
        }
        // The field takes the focus as it would from anywhere else, without selecting.
        QFocusEvent unselecting(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(watched, &unselecting);
        pending_ = true;
        // The filter is the field's child: a call queued on it goes with the field.
        QMetaObject::invokeMethod(
            this, [this] { SelectIfPending(); }, Qt::QueuedConnection);
        return true;
    }

private:
    void SelectIfPending()
    {
        if (pending_ && field_->hasFocus() && !field_->hasSelectedText()) {
            field_->selectAll();
        }
        pending_ = false;
    }

    QLineEdit *field_;     // the watched field, this filter's parent
    bool pending_ = false; // focus arrived by Tab or a shortcut; its selection not made yet
};

} // namespace

void SelectAllAfterFocusArrives(QLineEdit *field)
{
    field->installEventFilter(new SelectAfterFocus(field));
}

} // namespace quantaro
