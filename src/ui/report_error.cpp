#include "ui/report_error.h"

#include "ui/application_title.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace quantaro {

void ReportError(const Exception &error)
{
    // A drag or a pressed button must not keep the mouse while the box is up.
    if (QWidget *grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    if (QWidget *grabber = QWidget::keyboardGrabber()) {
        grabber->releaseKeyboard();
    }
    // The box's parent, and the window made active again once the box is closed.
    QWidget *window = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), error.ShownMessage(),
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 passes over a box's label of fewer than three space-separated words, which every
    // Japanese message is, and reads the box itself only when it is first seen: the next box
    // (the same object to the reader) would go unread. The button the box gives the focus is
    // read every time, with its description. (Orca 43 reads the label, and would read a
    // description as well.)
    box.button(QMessageBox::Ok)->setAccessibleDescription(error.ShownMessage());
#endif
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // The window that was active is again, as a window manager would make it: without one no
    // window would be, and a screen reader would follow no focus at all.
    if (window) {
        window->activateWindow();
    }
}

} // namespace quantaro
