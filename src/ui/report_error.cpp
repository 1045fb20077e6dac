#include "ui/report_error.h"

#include "ui/application_title.h"

#include <QApplication>
#include <QMessageBox>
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
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), error.ShownMessage(),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace quantaro
