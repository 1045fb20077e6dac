#include "support/accessibility_active.h"
#include "support/named.h"
#include "ui/main_window.h"

#include <QAccessible>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace quantaro;
using quantaro::test::Named;

namespace {

QAccessibleInterface *Accessible(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return accessible;
}

// A page and every widget on it.
QList<QWidget *> PageAndControls(QWidget *page)
{
    QList<QWidget *> all{page};
    all << page->findChildren<QWidget *>();
    return all;
}

// How the user brings a page up.
enum class Route
{
    Program,
    Click,
    ArrowKey,
    CtrlTab
};

// Shows page `index` by `route`, starting from the page shown now.
void ShowPage(TForm1 &window, int index, Route route)
{
    QTabWidget *pages = window.PageControl();
    QTabBar *row = pages->tabBar();
    switch (route) {
    case Route::Program:
        pages->setCurrentIndex(index);
        break;
    case Route::Click:
        QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(index).center());
        break;
    case Route::ArrowKey:
        row->setFocus();
        while (pages->currentIndex() != index) {
            QTest::keyClick(row, pages->currentIndex() < index ? Qt::Key_Right : Qt::Key_Left);
        }
        break;
    case Route::CtrlTab:
        while (pages->currentIndex() != index) {
            QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
        }
        break;
    }
}

} // namespace

// What a screen reader finds when it walks the window: the page control's parts in the order
// they stand on the screen, the pages in tab order, the shown page's controls readable and
// the hidden pages' not, and the constants with their units.
class AccessibleTreeTest : public QObject
{
    Q_OBJECT

private slots:
    // As when a screen reader listens: the toolkit makes accessible objects for its events, and
    // renews those a reader read while their page was hidden.
    void init() { QVERIFY(test::ActivateAccessibility()); }

    // The stack lists the pages in tab order, whatever has been shown: showing a page raises
    // it to the top of the stack, and the widget's own child list follows the stacking order.
    void pagesStandInTabOrderAfterPagesHaveBeenShown_data()
    {
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("at start") << QList<int>{};
        QTest::newRow("the constants") << QList<int>{1};
        QTest::newRow("last, first, then a middle page") << QList<int>{18, 0, 9};
        QTest::newRow("every page in turn")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    }

    void pagesStandInTabOrderAfterPagesHaveBeenShown()
    {
        QFETCH(QList<int>, shown);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTabWidget *pages = window.PageControl();
        for (const int index : shown) {
            pages->setCurrentIndex(index);
        }
        QAccessibleInterface *stack = Accessible(pages->currentWidget())->parent();
        QVERIFY(stack);
        QCOMPARE(stack->childCount(), 19);
        for (int index = 0; index < 19; ++index) {
            QAccessibleInterface *page = stack->child(index);
            QVERIFY(page);
            QCOMPARE(page->object(), pages->widget(index));
            QCOMPARE(page->text(QAccessible::Name), pages->tabText(index));
            QCOMPARE(stack->indexOfChild(page), index);
            QCOMPARE(page->parent(), stack);
        }
    }

    // Whichever way a page comes up, it and its controls report themselves shown, and every
    // other page and its controls hidden (AT-SPI's "showing" and "visible" follow this).
    void onlyTheShownPageIsShowing_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<int>("page");
        QTest::newRow("constants, by a click on the tab") << Route::Click << 1;
        QTest::newRow("constants, by Ctrl+Tab") << Route::CtrlTab << 1;
        QTest::newRow("length, by the arrow key on the tab row") << Route::ArrowKey << 3;
        QTest::newRow("dose equivalent, by the program") << Route::Program << 18;
    }

    void onlyTheShownPageIsShowing()
    {
        QFETCH(Route, route);
        QFETCH(int, page);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ShowPage(window, page, route);
        QTabWidget *pages = window.PageControl();
        QCOMPARE(pages->currentIndex(), page);
        for (int index = 0; index < pages->count(); ++index) {
            const bool shown = index == page;
            for (QWidget *widget : PageAndControls(pages->widget(index))) {
                if (widget->isHidden()) {
                    continue; // hidden on any page, such as a closed list
                }
                QVERIFY2(Accessible(widget)->state().invisible != shown,
                         qPrintable(QStringLiteral("%1 on page %2")
                                        .arg(widget->objectName(), pages->tabText(index))));
            }
        }
    }

    // A screen reader keeps what it has read of an object under the object's identity, and
    // the toolkit tells it of a page coming up only that the page is "showing", never that it
    // is "visible" again. So a page and its controls read while hidden (as a reader's flat
    // review of another page does) come up under new identities, read afresh as shown.
    void aPageReadWhileHiddenIsReadAfreshWhenShown_data() { onlyTheShownPageIsShowing_data(); }

    void aPageReadWhileHiddenIsReadAfreshWhenShown()
    {
        QFETCH(Route, route);
        QFETCH(int, page);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget *hidden = window.PageControl()->widget(page);
        QVERIFY(!hidden->isVisible());
        QHash<QWidget *, QAccessible::Id> readWhileHidden;
        for (QWidget *widget : PageAndControls(hidden)) {
            QAccessibleInterface *accessible = Accessible(widget);
            QVERIFY(accessible->state().invisible);
            readWhileHidden.insert(widget, QAccessible::uniqueId(accessible));
        }

        ShowPage(window, page, route);
        QVERIFY(hidden->isVisible());
        for (QWidget *widget : PageAndControls(hidden)) {
            if (widget->isHidden()) {
                continue;
            }
            QAccessibleInterface *accessible = Accessible(widget);
            QVERIFY2(QAccessible::uniqueId(accessible) != readWhileHidden.value(widget),
                     qPrintable(widget->objectName()));
            QVERIFY2(!accessible->state().invisible, qPrintable(widget->objectName()));
        }
        // The page is found again where it stands.
        QAccessibleInterface *shown = Accessible(hidden);
        QCOMPARE(shown->parent()->child(page), shown);
    }

    // What a reader met on a shown page is the same object after other pages have been shown,
    // whichever way: a reader's references to it, a field's among them, still answer.
    void objectsMetOnAShownPageLastAcrossPageChanges_data() { onlyTheShownPageIsShowing_data(); }

    void objectsMetOnAShownPageLastAcrossPageChanges()
    {
        QFETCH(Route, route);
        QFETCH(int, page);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget *shown = window.PageControl()->widget(page);
        ShowPage(window, page, route);
        QHash<QWidget *, QAccessible::Id> met;
        for (QWidget *widget : PageAndControls(shown)) {
            met.insert(widget, QAccessible::uniqueId(Accessible(widget)));
        }

        ShowPage(window, page == 18 ? 17 : page + 1, route);
        ShowPage(window, 0, route);
        ShowPage(window, page, route);
        for (QWidget *widget : PageAndControls(shown)) {
            QAccessibleInterface *accessible = Accessible(widget);
            QVERIFY2(QAccessible::uniqueId(accessible) == met.value(widget),
                     qPrintable(widget->objectName()));
            QVERIFY(accessible->isValid());
            if (!widget->isHidden()) {
                QVERIFY2(!accessible->state().invisible, qPrintable(widget->objectName()));
            }
        }
    }

    // With no assistive technology listening nothing is renewed: a page read while hidden (by a
    // test, as no reader does) keeps its objects when it is shown.
    void nothingIsRenewedWhileNoReaderListens()
    {
        QVERIFY(test::ActivateAccessibility(false));
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget *hidden = window.PageControl()->widget(3);
        QHash<QWidget *, QAccessible::Id> read;
        for (QWidget *widget : PageAndControls(hidden)) {
            QAccessibleInterface *accessible = Accessible(widget);
            QVERIFY(accessible->state().invisible);
            read.insert(widget, QAccessible::uniqueId(accessible));
        }
        ShowPage(window, 3, Route::CtrlTab);
        for (QWidget *widget : PageAndControls(hidden)) {
            QCOMPARE(QAccessible::uniqueId(Accessible(widget)), read.value(widget));
        }
    }

    // The tab row's children are its nineteen tabs, so a reader says "2 of 19"; the scroll
    // arrows are the page control's own children, after the row and before the pages.
    void tabRowCountsOnlyItsTabs()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTabWidget *pages = window.PageControl();
        QAccessibleInterface *row = Accessible(pages->tabBar());
        QCOMPARE(row->role(), QAccessible::PageTabList);
        QCOMPARE(row->childCount(), 19);
        for (int index = 0; index < 19; ++index) {
            QAccessibleInterface *tab = row->child(index);
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), pages->tabText(index));
            QCOMPARE(tab->parent(), row);
            QCOMPARE(row->indexOfChild(tab), index);
            QCOMPARE(tab->state().focused, index == pages->currentIndex());
        }

        QAccessibleInterface *control = Accessible(pages);
        QCOMPARE(control->childCount(), 4);
        QCOMPARE(control->child(0), row);
        const char *arrowNames[] = {"ScrollLeftButton", "ScrollRightButton"};
        for (int arrow = 0; arrow < 2; ++arrow) {
            QAccessibleInterface *accessible = control->child(1 + arrow);
            QCOMPARE(accessible->object(), Named<QToolButton>(pages->tabBar(), arrowNames[arrow]));
            QCOMPARE(accessible->role(), QAccessible::PushButton);
            QCOMPARE(accessible->parent(), control);
            QCOMPARE(control->indexOfChild(accessible), 1 + arrow);
            QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
        }
        QCOMPARE(control->child(3), Accessible(pages->currentWidget())->parent());
    }

    // The window is read as a frame under its title, which is where a reader finds the title
    // it says on its title command, and at the top of the tree above the page control.
    void windowIsAFrameUnderItsTitle()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface *frame = Accessible(&window);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), window.windowTitle());
        QAccessibleInterface *inside = Accessible(window.PageControl());
        while (inside->parent() && inside->parent() != frame) {
            inside = inside->parent();
        }
        QCOMPARE(inside->parent(), frame);
    }

    // A tab chosen by the reader's action shows its page, as a click does.
    void tabActionShowsItsPage()
    {
        TForm1 window;
        QAccessibleInterface *tab = Accessible(window.PageControl()->tabBar())->child(6);
        QVERIFY(tab->actionInterface());
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window.PageControl()->currentIndex(), 6);
    }

    // A review of the screen reads a group's caption where it stands, on the group's top edge:
    // the unit groups' captions above their units, and the prefix table as one text under its
    // caption, each prefix with its power, its labels not read apart.
    void groupCaptionsAreReadWhereTheyStand_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("group"); // from the left
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("keepsChildren");
        QTest::newRow("time, from") << 2 << 0 << QStringLiteral("換算前単位") << true;
        QTest::newRow("length, to") << 3 << 1 << QStringLiteral("換算後単位") << true;
        QTest::newRow("prefix table")
            << 1 << 0
            << QStringLiteral("接頭語 (10^x) a -18 da +1 f -15 h +2 p -12 k +3 n -9 M +6 "
                              "\u03BC -6 G +9 m -3 T +12 c -2 P +15 d -1 E +18")
            << false;
    }

    void groupCaptionsAreReadWhereTheyStand()
    {
        QFETCH(int, page);
        QFETCH(int, group);
        QFETCH(QString, read);
        QFETCH(bool, keepsChildren);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.PageControl()->setCurrentIndex(page);
        QList<QGroupBox *> groups =
            window.PageControl()->currentWidget()->findChildren<QGroupBox *>();
        std::sort(groups.begin(), groups.end(),
                  [](const QGroupBox *a, const QGroupBox *b) { return a->x() < b->x(); });
        QVERIFY(group < groups.size());
        QGroupBox *box = groups[group];
        QAccessibleInterface *accessible = Accessible(box);
        QAccessibleTextInterface *text = accessible->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), read);
        QCOMPARE(accessible->text(QAccessible::Name), box->title());
        const QRect caption = text->characterRect(0);
        const QRect groupOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        QVERIFY2(!caption.isEmpty() && groupOnScreen.contains(caption),
                 qPrintable(QStringLiteral("caption at %1,%2 %3x%4")
                                .arg(caption.x())
                                .arg(caption.y())
                                .arg(caption.width())
                                .arg(caption.height())));
        QVERIFY(caption.top() - groupOnScreen.top() < box->fontMetrics().height());
        QCOMPARE(text->characterRect(text->characterCount() - 1), caption);
        QCOMPARE(accessible->childCount() > 0, keepsChildren);
    }

    // Each constant's field is described by its unit, which a reader says after the value.
    void constantIsDescribedByItsUnit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("unit");
        QTest::newRow("speed of light") << "Edit38"
                                        << "m/s";
        QTest::newRow("gas constant, half-width middle dot")
            << "Edit46" << QStringLiteral("J/(mol･K)");
        QTest::newRow("standard gravity") << "Edit49"
                                          << "m/s^2";
        QTest::newRow("pi has no unit") << "Edit51"
                                        << "";
    }

    void constantIsDescribedByItsUnit()
    {
        QFETCH(QString, field);
        QFETCH(QString, unit);
        TForm1 window;
        QAccessibleInterface *accessible = Accessible(Named<QLineEdit>(&window, field));
        QCOMPARE(accessible->text(QAccessible::Description), unit);
    }
};

QTEST_MAIN(AccessibleTreeTest)
#include "accessible_tree_test.moc"
