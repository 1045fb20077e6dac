#include "ui/withdrawn_composition_guard.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace quantaro {

namespace {

// An event filter rather than a QLineEdit subclass: the field stays a plain QLineEdit, whose
// class the accessibility factory, the style and the tests look for, and the guard is one object
// that only watches the field's input method events.
class WithdrawnCompositionGuard : public QObject
{
public:
    explicit WithdrawnCompositionGuard(QLineEdit *field) : QObject(field) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            return DropsStaleCommit(*static_cast<QInputMethodEvent *>(event));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Follows the composition through the event; true when the event is the stale commit of a
    // withdrawn composition and must not reach the field.
    bool DropsStaleCommit(const QInputMethodEvent &event)
    {
        const bool replaces = event.replacementLength() != 0;
        if (!event.preeditString().isEmpty()) {
            composing_ = event.preeditString();
            withdrawn_.clear();
            return false;
        }
        if (event.commitString().isEmpty() && !replaces) {
            // The composition is gone and nothing was committed: the input method withdrew it.
            if (!composing_.isEmpty()) {
                withdrawn_ = composing_;
            }
            composing_.clear();
            return false;
        }
        const bool stale = composing_.isEmpty() && !replaces && !withdrawn_.isEmpty() &&
                           event.commitString() == withdrawn_;
        composing_.clear();
        withdrawn_.clear();
        return stale;
    }

    QString composing_; // the composition the field shows now, if any
    QString withdrawn_; // the last composition withdrawn without a commit, until the next one
};

} // namespace

void KeepWithdrawnCompositionsOut(QLineEdit *field)
{
    field->installEventFilter(new WithdrawnCompositionGuard(field));
}

} // namespace quantaro
