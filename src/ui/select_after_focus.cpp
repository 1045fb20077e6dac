#include "ui/select_after_focus.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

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
    explicit SelectAfterFocus(QLineEdit *field) : QObject(field) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn ||
            !SelectsOnFocus(static_cast<QFocusEvent *>(event)->reason())) {
            return false;
        }
        auto *field = static_cast<QLineEdit *>(watched);
        if (field->hasSelectedText()) {
            return false; // the toolkit keeps a selection there already
        }
        // The field takes the focus as it would from anywhere else, without selecting.
        QFocusEvent unselecting(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(field, &unselecting);
        QMetaObject::invokeMethod(
            field,
            [field = QPointer<QLineEdit>(field)] {
                if (field && field->hasFocus() && !field->hasSelectedText()) {
                    field->selectAll();
                }
            },
            Qt::QueuedConnection);
        return true;
    }
};

} // namespace

void SelectAllAfterFocusArrives(QLineEdit *field)
{
    field->installEventFilter(new SelectAfterFocus(field));
}

} // namespace quantaro
