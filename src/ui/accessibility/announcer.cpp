#include "ui/accessibility/announcer.h"

#include <QAccessible>
#include <QLineEdit>

namespace quantaro {

namespace {

// One pixel that is never shown and never takes the focus.
void KeepOutOfSight(QWidget *widget, const QString &name)
{
    widget->setObjectName(name);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setGeometry(0, 0, 1, 1);
    widget->hide();
}

} // namespace

Announcer::Announcer(QWidget *statusLine) : QWidget(statusLine)
{
    KeepOutOfSight(this, QStringLiteral("Announcer"));
}

void Announcer::Say(const QString &message)
{
    message_ = message;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, message);
    QAccessible::updateAccessibility(&event);
#else
    // Before Qt 6.8 there is no announcement event; screen readers say a notification when it
    // is reported shown. The widget itself stays hidden.
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}

StatusLine::StatusLine(QWidget *window) : QWidget(window)
{
    KeepOutOfSight(this, QStringLiteral("StatusLine"));
}

void AddAnnouncer(QWidget *window)
{
    new Announcer(new StatusLine(window));
}

void Announce(const QWidget *source, const QString &message)
{
    const auto *line =
        source->window()->findChild<StatusLine *>(QString(), Qt::FindDirectChildrenOnly);
    if (auto *announcer =
            line ? line->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly) : nullptr) {
        announcer->Say(message);
    }
}

QString SpokenField(const QWidget *field)
{
    const auto *edit = qobject_cast<const QLineEdit *>(field);
    const QString text = edit ? edit->text() : QString();
    return text.isEmpty() ? field->accessibleName()
                          : field->accessibleName() + QLatin1Char(' ') + text;
}

} // namespace quantaro
