#pragma once

// A fixture for widget tests: while a test function runs, it reads and closes every message box
// that appears, so that a test can check the report of a failed action and can never hang on a
// box it did not expect. A test takes the boxes it expects with Take(); a box that no Take()
// accounted for fails the test when Finish() runs in cleanup().
//
//     void init() { boxes_.Start(); }
//     void cleanup() { boxes_.Finish(); }

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace quantaro::test {

struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    bool applicationModal;
    const QWindow *transientParent; // the window a window manager keeps it above
    QRect frame;                    // where it stands on the screen
};

class ModalBoxWatcher
{
public:
    ModalBoxWatcher()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    }

    void Start()
    {
        boxes_.clear();
        timer_.start();
    }

    // The boxes seen since the last Take(), now accounted for.
    QList<SeenBox> Take() { return std::exchange(boxes_, {}); }

    void Finish()
    {
        timer_.stop();
        if (boxes_.isEmpty()) {
            return;
        }
        QStringList texts;
        for (const SeenBox &box : std::exchange(boxes_, {})) {
            texts << box.text;
        }
        const QString message = QStringLiteral("%1 unexpected message box(es): %2")
                                    .arg(texts.size())
                                    .arg(texts.join(QStringLiteral(" | ")));
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }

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
                     box->windowModality() == Qt::ApplicationModal,
                     box->windowHandle() ? box->windowHandle()->transientParent() : nullptr,
                     box->frameGeometry()};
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
