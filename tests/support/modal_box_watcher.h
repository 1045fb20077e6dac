#pragma once

// Reads and closes every message box that appears while it lives, so that a widget test can
// check the report of a failed action and can never hang on a box it did not expect: the test
// asserts on boxes() instead.

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace quantaro::test {

struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    bool applicationModal;
};

class ModalBoxWatcher
{
public:
    ModalBoxWatcher()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    const QList<SeenBox> &boxes() const { return boxes_; }

private:
    void Poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        SeenBox seen{box->windowTitle(),
                     box->text(),
                     box->icon(),
                     {},
                     box->windowModality() == Qt::ApplicationModal};
        for (QAbstractButton *button : box->buttons()) {
            seen.buttons << box->standardButton(button);
        }
        boxes_ << seen;
        box->done(QMessageBox::Ok);
    }

    QTimer timer_;
    QList<SeenBox> boxes_;
};

} // namespace quantaro::test
