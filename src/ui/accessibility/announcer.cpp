#include "ui/accessibility/announcer.h"

#include <QAccessible>

namespace quantaro {

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
}

void Announcer::Announce(const QString &message)
{
    message_ = message;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, message);
    QAccessible::updateAccessibility(&event);
#else
    // Before Qt 6.8 there is no announcement event; screen readers speak a notification when
    // it is shown.
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
    emit announced(message);
}

void Announce(const QWidget *source, const QString &message)
{
    if (auto *announcer = source->window()->findChild<Announcer *>(QStringLiteral("Announcer"),
                                                                   Qt::FindDirectChildrenOnly)) {
        announcer->Announce(message);
    }
}

} // namespace quantaro
