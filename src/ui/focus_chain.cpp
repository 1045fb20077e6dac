/*
 * Builds the Tab sequence pair by pair, front to back.
 */
#include "ui/focus_chain.h"

#include <QWidget>

namespace quantaro {

void ChainTabOrder(const QList<QWidget *> &order)
{
    // Starts at 1, so fewer than two widgets link nothing.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

} // namespace quantaro
