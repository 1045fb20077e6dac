#include "ui/page_control.h"

#include "ui/about_page.h"
#include "ui/window_placement.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace quantaro {

QTabWidget *MakePageControl(QWidget *parent, QWidget *constantsPage,
                            const std::array<QWidget *, kQuantityCount> &conversionPages)
{
    auto *pageControl = new QTabWidget(parent);
    pageControl->setObjectName(QStringLiteral("PageControl1"));
    pageControl->setGeometry(kPageControlGeometry);
    pageControl->setUsesScrollButtons(true);
    pageControl->setElideMode(Qt::ElideNone);
    pageControl->tabBar()->setExpanding(false);
    pageControl->setAccessibleName(QStringLiteral("ページ"));
    pageControl->tabBar()->setAccessibleName(QStringLiteral("ページ"));

    pageControl->addTab(new AboutPage, QStringLiteral("製品情報"));
    pageControl->addTab(constantsPage, QStringLiteral("物理定数"));
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        const auto quantity = static_cast<Quantity>(k);
        pageControl->addTab(conversionPages[k], UnitCatalogue::Category(quantity).PageCaption);
    }
    pageControl->setCurrentIndex(0);
    // A screen reader names a page by its tab when the focus comes into it from another page.
    for (int page = 0; page < pageControl->count(); ++page) {
        pageControl->widget(page)->setAccessibleName(pageControl->tabText(page));
    }

    for (QToolButton *arrow : pageControl->tabBar()->findChildren<QToolButton *>()) {
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    return pageControl;
}

} // namespace quantaro
