#pragma once

#include <QAccessibleWidget>

namespace quantaro {

class Announcer;

// A screen reader reads each message as a notification that has just been shown.
class AccessibleAnnouncer : public QAccessibleWidget
{
public:
    explicit AccessibleAnnouncer(Announcer *announcer);

    QString text(QAccessible::Text kind) const override;
};

} // namespace quantaro
