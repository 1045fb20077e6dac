#pragma once

#include <QList>

class QWidget;

namespace quantaro {

// Sets the Tab key's order to the given one: each control's successor is the next in the list.
void ChainTabOrder(const QList<QWidget *> &order);

} // namespace quantaro
