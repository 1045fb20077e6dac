#include "ui/page_control.h"

#include "ui/about_page.h"
#include "ui/accessibility/renew_accessible_objects.h"
#include "ui/window_placement.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace quantaro {

namespace {

// A page control whose page, when a tab is chosen, gets new accessible objects just before it
// is shown if a reader read it while it was hidden (RenewAccessibleObjects): by the mouse, the
// arrow keys on the tab row or Ctrl+Tab.
class PageControl : public QTabWidget
{
public:
    explicit PageControl(QWidget *parent) : QTabWidget(parent)
    {
        // In its place from the start: the toolkit may read the row and its arrows as they are
        // made, and takes them for parts of the page control only when they stand in one.
        auto *row = new QTabBar(this);
        // As the toolkit makes a page control's own row.
        row->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
        row->setDrawBase(false);
        // Connected before the page control connects its own handler, which shows the page.
        connect(row, &QTabBar::currentChanged, this, [this](int index) {
            if (QWidget *page = widget(index)) {
                RenewAccessibleObjects(page);
            }
        });
        setTabBar(row);
    }
};

} // namespace

QTabWidget *MakePageControl(QWidget *parent, QWidget *constantsPage,
                            const std::array<QWidget *, kQuantityCount> &conversionPages)
{
    auto *pageControl = new PageControl(parent);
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
