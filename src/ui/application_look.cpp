#include "ui/application_look.h"

#include "ui/window_fonts.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace quantaro {

void ApplyApplicationLook()
{
    // The classic look: group captions on the frame line, sunken fields.
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) {
        if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows"))) {
            QApplication::setStyle(style);
        }
    }
    // The window font as the application's own from the start, so no other font is ever loaded
    // (fields lay out their empty text before they take the window's font).
    QApplication::setFont(WindowFont());
}

} // namespace quantaro
