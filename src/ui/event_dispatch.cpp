#include "ui/event_dispatch.h"

#include "core/errors.h"
#include "ui/report_error.h"

#include <QAbstractButton>
#include <new>

namespace quantaro {

void RunClickHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Exception &error) {
        ReportError(error);
    } catch (const std::exception &error) {
        // Not one of the program's typed errors (memory exhausted by a huge paste, say): still
        // reported, never passed to Qt.
        ReportError(Exception(QString::fromLocal8Bit(error.what())));
    }
}

void BindClick(QAbstractButton *button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handler = std::move(handler)] { RunClickHandler(handler); });
}

} // namespace quantaro
