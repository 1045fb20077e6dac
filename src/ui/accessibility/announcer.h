#pragma once

#include <QWidget>

namespace quantaro {

// Says a short message through the screen reader without moving the focus: a result just
// written, what the carry-over did, the page shown by Ctrl+Tab from the calculator, the sign
// just chosen in the closed operator list. It is never shown: sighted users see nothing, and a
// screen reader's flat review never finds an old message. Reach it through Announce() only.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *statusLine);

    void Say(const QString &message);
    QString Message() const { return message_; }

private:
    QString message_;
};

// The hidden status line that holds the announcer. A screen reader says a notification that
// stands in a status line without its role's name ("通知") in front of it.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget *window);
};

// Gives the window an announcer; call once, when the window is built.
void AddAnnouncer(QWidget *window);

// The screen reader says message, through the announcer of the window that holds source (if
// that window has one).
void Announce(const QWidget *source, const QString &message);

// A field as an announcement says it: its accessible name and its whole text.
QString SpokenField(const QWidget *field);

} // namespace quantaro
