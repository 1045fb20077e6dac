#pragma once

// Makes Qt believe a screen reader is listening, so that it hands its accessibility events to
// an update handler (QAccessible::installUpdateHandler) as it would to the screen-reader bridge.
// Without one (the offscreen platform has none) Qt drops every event before any handler sees
// it. Qt's own accessibility tests switch the platform's accessibility on the same way. Tests
// only: it needs Qt's private headers (link Qt6::GuiPrivate).

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>

namespace quantaro::test {

// Call after the application object exists; returns whether Qt now sends the events (or, with
// active false, whether it has stopped: as when the screen reader has gone).
inline bool ActivateAccessibility(bool active = true)
{
    QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility *accessibility = platform ? platform->accessibility() : nullptr;
    if (!accessibility) {
        return false;
    }
    accessibility->setActive(active);
    return QAccessible::isActive() == active;
}

} // namespace quantaro::test
