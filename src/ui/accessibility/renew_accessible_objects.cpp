/*
 * Walks root and all its descendant widgets and deletes each one's accessible interface by its id,
 * so Qt builds a new one when next asked.
 */
#include "ui/accessibility/renew_accessible_objects.h"

#include <QAccessible>
#include <QWidget>

namespace quantaro {

void RenewAccessibleObjects(QWidget *root)
{
    QList<QWidget *> widgets{root};
    widgets << root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(widget)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        }
    }
}

} // namespace quantaro
