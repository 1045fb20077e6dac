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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 reads a box's text from its description; it passes over a label of fewer than
    // three space-separated words, which every Japanese message is. (Orca 43 reads the label,
    // and would read a description as well.)
    box.setAccessibleDescription(error.ShownMessage());
#endif
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace quantaro
