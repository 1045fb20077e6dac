#include "ui/main_window.h"

#include "conversion/unit_catalogue.h"
#include "ui/accessibility/accessibility_factory.h"
#include "ui/accessibility/announcer.h"
#include "ui/application_title.h"
#include "ui/constants_page.h"
#include "ui/conversion_page.h"
#include "ui/conversion_page_description.h"
#include "ui/focus_chain.h"
#include "ui/page_control.h"
#include "ui/simple_calculator.h"
#include "ui/window_fonts.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quantaro {

TForm1 *Form1 = nullptr;

// A window from the start: a screen reader may ask for its accessible object, which the toolkit
// keeps, as soon as it gets its title.
TForm1::TForm1(QWidget *parent) : QWidget(parent, Qt::Window)
{
    Form1 = this;
    InstallAccessibilityFactory();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle());
    setFont(WindowFont());
    // A sizeable frame with the system menu, close and minimise, and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(kDesignedClientSize);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scrollArea_);
    // Exactly the room the controls take, so scroll bars appear only when the client area is
    // smaller than that.
    auto *content = new QWidget;
    content->setFixedSize(kControlsExtent);
    scrollArea_->setWidget(content);

    auto *constants = new ConstantsPage;
    std::array<QWidget *, kQuantityCount> pages{};
    for (const ConversionPageDescription &description : ConversionPageTable()) {
        auto *page = new ConversionPage(UnitCatalogue::Category(description.quantity), description);
        conversionPages_[static_cast<std::size_t>(description.quantity)] = page;
        pages[static_cast<std::size_t>(description.quantity)] = page;
    }
    pageControl_ = MakePageControl(content, constants, pages);

    calculator_ = new SimpleCalculator(content);
    calculator_->setGeometry(kCalculatorGeometry);

    // The Tab key: tab row, the shown page's controls, the calculator's, back to the tab row.
    // Controls of hidden pages are skipped because they are not visible.
    QList<QWidget *> order{pageControl_->tabBar()};
    order << constants->FocusOrder();
    for (ConversionPage *page : conversionPages_) {
        order << page->FocusOrder();
    }
    order << calculator_->FocusOrder();
    ChainTabOrder(order);
    AddAnnouncer(this);

    // Ctrl+Tab and Ctrl+Shift+Tab change pages from every control, the calculator's included.
    const auto addShortcut = [this](const QKeySequence &keys, int direction) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, direction] { StepPage(direction); });
    };
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), +1);
    addShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    addShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QPoint position = CentredWindowPosition(screen->geometry().size(), kDesignedOuterSize);
    Form1->move(position);
}

ConversionPage *TForm1::Page(Quantity quantity) const
{
    return conversionPages_[static_cast<std::size_t>(quantity)];
}

void TForm1::StepPage(int direction)
{
    const int count = pageControl_->count();
    pageControl_->setCurrentIndex((pageControl_->currentIndex() + direction + count) % count);
    // From the tab row the reader says the new tab, and from a page the focus moves into the
    // new page, which the reader names; from the calculator nothing else would tell the user.
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || !pageControl_->isAncestorOf(focus)) {
        Announce(this, pageControl_->tabText(pageControl_->currentIndex()));
    }
}

} // namespace quantaro
