/*
 * Gives a screen reader the announcer's current message as the accessible name of a notification,
 * fetched anew from the widget at each request.
 */
#include "ui/accessibility/accessible_announcer.h"

#include "ui/accessibility/announcer.h"

namespace quantaro {

AccessibleAnnouncer::AccessibleAnnouncer(Announcer *announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification)
{
}

QString AccessibleAnnouncer::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name) {
        return static_cast<Announcer *>(widget())->Message();
    }
    return QAccessibleWidget::text(kind);
}

} // namespace quantaro
