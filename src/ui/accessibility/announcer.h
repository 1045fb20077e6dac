#pragma once

#include <QWidget>

namespace quantaro {

// Says a short message through the screen reader without moving the focus: a page shown by
// Ctrl+Tab while the focus stays in the calculator, or the sign just chosen in the operator
// list. The widget itself is one transparent pixel that draws nothing and takes no input.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    void Announce(const QString &message);
    QString Message() const { return message_; }

signals:
    // After each message has been handed to the screen reader.
    void announced(const QString &message);

private:
    QString message_;
};

// The announcer of the window that holds source, if there is one, says message.
void Announce(const QWidget *source, const QString &message);

} // namespace quantaro
