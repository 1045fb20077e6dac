#include "support/accessibility_active.h"
#include "ui/accessibility/announcer.h"
#include "ui/main_window.h"
#include "ui/report_error.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace quantaro;

namespace {

QWidget *Child(const TForm1 &window, const char *objectName)
{
    return window.findChild<QWidget *>(QLatin1String(objectName));
}

// What Qt really hands to the screen reader as announcements, caught from its accessibility
// events while an instance lives. On Qt 6.8 (Debian 13, and every Windows build) the announcement
// event: AT-SPI gives it to Orca as an announcement, and Qt's windows platform to UI Automation
// clients (Narrator, NVDA) as a notification, for an announcer whose interface is valid. Before
// Qt 6.8 (Debian 12's Linux build), the announcer reported shown inside a status line, with its
// message as its name, which only AT-SPI readers say.
class HeardAnnouncements
{
public:
    HeardAnnouncements()
    {
        sink_ = &heard_;
        previous_ = QAccessible::installUpdateHandler(&Capture);
    }
    ~HeardAnnouncements()
    {
        QAccessible::installUpdateHandler(previous_);
        sink_ = nullptr;
    }
    HeardAnnouncements(const HeardAnnouncements &) = delete;
    HeardAnnouncements &operator=(const HeardAnnouncements &) = delete;

    const QStringList &Heard() const { return heard_; }

private:
    static void Capture(QAccessibleEvent *event)
    {
        if (!sink_ || !qobject_cast<Announcer *>(event->object())) {
            return;
        }
        QAccessibleInterface *announcer = event->accessibleInterface();
        QVERIFY(announcer && announcer->isValid());
        QCOMPARE(announcer->role(), QAccessible::Notification);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            sink_->append(static_cast<QAccessibleAnnouncementEvent *>(event)->message());
        }
#else
        // Said without its role's name only inside a status line; never seen on screen.
        QCOMPARE(announcer->parent()->role(), QAccessible::StatusBar);
        QVERIFY(!static_cast<QWidget *>(event->object())->isVisible());
        if (event->type() == QAccessible::ObjectShow) {
            sink_->append(announcer->text(QAccessible::Name));
        }
#endif
    }

    static inline QStringList *sink_ = nullptr;
    QStringList heard_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace

// Every control the Tab key or a click can reach has a name a screen reader can speak.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt hands its events to the update handler only while a screen reader is said to listen.
    void initTestCase() { QVERIFY(test::ActivateAccessibility()); }

    void everyFocusableWidgetHasAName()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList unnamed;
        int checked = 0;
        for (int page = 0; page < window.PageControl()->count(); ++page) {
            window.PageControl()->setCurrentIndex(page);
            for (QWidget *widget : window.findChildren<QWidget *>()) {
                if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible()) {
                    continue;
                }
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
                QVERIFY(accessible);
                if (accessible->text(QAccessible::Name).trimmed().isEmpty()) {
                    unnamed << widget->objectName() + QLatin1Char(' ') +
                                   QLatin1String(widget->metaObject()->className());
                }
                ++checked;
            }
        }
        unnamed.removeDuplicates();
        QVERIFY(checked > 100);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void fieldsAreNamedByTheirLabelAndQuantity()
    {
        TForm1 window;
        auto name = [&](const char *objectName) {
            QWidget *widget = window.findChild<QWidget *>(QLatin1String(objectName));
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(name("Edit1"), QStringLiteral("換算前値（時間）"));
        QCOMPARE(name("Edit2"), QStringLiteral("換算後値（時間）"));
        QCOMPARE(name("Edit31"), QStringLiteral("換算前値（長さ）"));
    }

    // A reader builds the spoken text from the attribute runs, so the runs must reach the end.
    void fieldTextAndAttributeRunsCoverTheWholeText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("input, 1.5") << "Edit1"
                                    << "1.5";
        QTest::newRow("output, sixteen digits") << "Edit2"
                                                << "0.0416666666666667";
        QTest::newRow("calculator answer") << "Edit37"
                                           << "2.99792458E+08";
        QTest::newRow("one character") << "Edit35"
                                       << "7";
        QTest::newRow("read-only constant") << "Edit38"
                                            << "";
        QTest::newRow("empty") << "Edit31"
                               << "";
    }

    void fieldTextAndAttributeRunsCoverTheWholeText()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        TForm1 window;
        auto *edit = qobject_cast<QLineEdit *>(Child(window, qPrintable(field)));
        QVERIFY(edit);
        if (!text.isEmpty()) {
            edit->setText(text);
        }
        const QString whole = edit->text();
        QAccessibleTextInterface *readable =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        QVERIFY(readable);
        QCOMPARE(readable->characterCount(), whole.size());
        QCOMPARE(readable->text(0, readable->characterCount()), whole);
        for (int offset = 0; offset < whole.size(); ++offset) {
            int start = -1;
            int end = -1;
            readable->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, whole.size());
        }
    }

    void operatorListKeepsItsNameAndSaysItsSign_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("first sign by the keyboard")
            << "keyboard" << 1 << QStringLiteral("＋") << QStringList{QStringLiteral("＋")};
        // Each Down picks the next sign, and each is said once as it is picked.
        QTest::newRow("fourth sign by the keyboard")
            << "keyboard" << 4 << QStringLiteral("÷")
            << QStringList{QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("×"),
                           QStringLiteral("÷")};
        // The reader has said the item in the opened list and says the list again when the
        // focus comes back to it: announcing the sign as well would say it twice.
        QTest::newRow("second sign from the opened list, not said again")
            << "opened" << 2 << QStringLiteral("－") << QStringList{};
    }

    void operatorListKeepsItsNameAndSaysItsSign()
    {
        QFETCH(QString, how);
        QFETCH(int, downs);
        QFETCH(QString, sign);
        QFETCH(QStringList, heard);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *list = qobject_cast<QComboBox *>(Child(window, "ComboBox1"));
        list->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return list->hasFocus(); }));
        HeardAnnouncements said;
        if (how == QLatin1String("keyboard")) {
            for (int press = 0; press < downs; ++press) {
                QTest::keyClick(list, Qt::Key_Down);
            }
        } else {
            list->showPopup();
            QAbstractItemView *items = list->view();
            QVERIFY(QTest::qWaitFor([&] { return items->isVisible(); }));
            // Picked in the opened list, as a click on an item picks it: the list closes on the
            // item and the focus is back on the closed list.
            items->setCurrentIndex(items->model()->index(downs - 1, 0));
            QTest::keyClick(items, Qt::Key_Return);
            QVERIFY(QTest::qWaitFor([&] { return !items->isVisible(); }));
        }
        QCOMPARE(list->currentText(), sign);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("演算子"));
        QCOMPARE(accessible->text(QAccessible::Value), sign);
        QAccessibleTextInterface *shown = accessible->textInterface();
        QVERIFY(shown);
        QCOMPARE(shown->text(0, shown->characterCount()), sign);
        QCOMPARE(said.Heard(), heard);
    }

    // The carry-over empties the list by itself; it says what it did, not a sign, and the list
    // keeps its name.
    void carryOverResetsTheListWithoutSayingASign()
    {
        TForm1 window;
        auto *list = qobject_cast<QComboBox *>(Child(window, "ComboBox1"));
        list->setCurrentIndex(2);
        qobject_cast<QLineEdit *>(Child(window, "Edit37"))->setText(QStringLiteral("0.25"));
        HeardAnnouncements said;
        QMetaObject::invokeMethod(Child(window, "Button19"), "click");
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name),
                 QStringLiteral("演算子"));
        QCOMPARE(said.Heard(), QStringList{QStringLiteral("第１項に代入 0.25、ほかは空欄")});
    }

    // Each result is said where it appears, with the field's name and its whole text; a
    // failure says nothing but its box.
    void resultsAreAnnounced_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("typed"); // object name, text, ...
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("12 m in m") << 3 << QStringList{"Edit31", "12"} << "Button16"
                                   << QStringList{QStringLiteral("換算後値（長さ） 12")};
        QTest::newRow("1 － 0.75") << 0 << QStringList{"Edit35", "1", "Edit36", "0.75"}
                                   << "Button18" << QStringList{QStringLiteral("解 0.25")};
        QTest::newRow("a term that is no number")
            << 0 << QStringList{"Edit35", "abc"} << "Button18" << QStringList{};
        QTest::newRow("carry-over of an empty answer")
            << 0 << QStringList{} << "Button19"
            << QStringList{QStringLiteral("第１項に代入、すべて空欄")};
    }

    void resultsAreAnnounced()
    {
        QFETCH(int, page);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QStringList, heard);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.PageControl()->setCurrentIndex(page);
        for (qsizetype k = 0; k + 1 < typed.size(); k += 2) {
            qobject_cast<QLineEdit *>(Child(window, qPrintable(typed[k])))->setText(typed[k + 1]);
        }
        qobject_cast<QComboBox *>(Child(window, "ComboBox1"))->setCurrentIndex(1); // －
        bool boxShown = false;
        QTimer::singleShot(200, &window, [&boxShown] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                boxShown = true;
                box->close();
            }
        });
        auto *pressed = qobject_cast<QPushButton *>(Child(window, qPrintable(button)));
        QWidget *focus = QApplication::focusWidget();
        HeardAnnouncements said;
        pressed->click();
        QTest::qWait(300);
        QCOMPARE(said.Heard(), heard);
        QCOMPARE(boxShown, heard.isEmpty());
        // The focus stays where it was: the window's own focus, to which it returns after a box
        // (the offscreen platform gives no window the focus back once a box has gone).
        QCOMPARE(window.focusWidget(), focus);
    }

    // Ctrl+Tab from anywhere: the tab row speaks its new tab, the focus on a page moves into the
    // new page (named by its tab), and from the calculator the new page is announced.
    void pageChangeIsSpokenFromEverywhere_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("newPage");
        QTest::addColumn<bool>("announced");
        QTest::newRow("tab row") << "" << 2 << false << QStringLiteral("長さ") << false;
        QTest::newRow("output field") << "Edit2" << 2 << false << QStringLiteral("長さ") << false;
        QTest::newRow("constant, backwards")
            << "Edit38" << 1 << true << QStringLiteral("製品情報") << false;
        QTest::newRow("first term") << "Edit35" << 2 << false << QStringLiteral("長さ") << true;
        QTest::newRow("operator list, backwards")
            << "ComboBox1" << 0 << true << QStringLiteral("線量当量") << true;
        QTest::newRow("carry-over button")
            << "Button19" << 18 << false << QStringLiteral("製品情報") << true;
    }

    void pageChangeIsSpokenFromEverywhere()
    {
        QFETCH(QString, from);
        QFETCH(int, startPage);
        QFETCH(bool, backwards);
        QFETCH(QString, newPage);
        QFETCH(bool, announced);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTabWidget *pages = window.PageControl();
        pages->setCurrentIndex(startPage);
        QWidget *start = from.isEmpty() ? pages->tabBar() : Child(window, qPrintable(from));
        start->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return start->hasFocus(); }));
        HeardAnnouncements said;
        QTest::keyClick(start, Qt::Key_Tab,
                        backwards ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QCOMPARE(pages->tabText(pages->currentIndex()), newPage);
        if (announced) {
            QCOMPARE(said.Heard(), QStringList{newPage});
            QCOMPARE(QApplication::focusWidget(), start); // the focus stays where it was
            return;
        }
        QCOMPARE(said.Heard(), QStringList{});
        // Otherwise the reader follows the focus: to the new tab, or into the new page, which it
        // names after its tab as a page tab.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (from.isEmpty()) {
            QCOMPARE(focus, pages->tabBar());
            return;
        }
        QVERIFY(pages->currentWidget()->isAncestorOf(focus));
        QAccessibleInterface *page = QAccessible::queryAccessibleInterface(pages->currentWidget());
        QCOMPARE(page->role(), QAccessible::PageTab);
        QCOMPARE(page->text(QAccessible::Name), newPage);
    }

    // A field reached by the keyboard is told to the reader as focused before its text is told
    // selected: Orca 43 says the value again for a selection it hears before the focus.
    void fieldIsFocusedBeforeItsTextIsSelected_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("field");
        QTest::newRow("a constant, Tab from the tab row") << 1 << "" << false << "Edit38";
        QTest::newRow("output field, Tab") << 2 << "Button1" << false << "Edit2";
        QTest::newRow("input field, Shift+Tab") << 2 << "Button1" << true << "Edit1";
    }

    void fieldIsFocusedBeforeItsTextIsSelected()
    {
        QFETCH(int, page);
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        QFETCH(QString, field);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.PageControl()->setCurrentIndex(page);
        auto *target = qobject_cast<QLineEdit *>(Child(window, qPrintable(field)));
        if (!target->isReadOnly()) {
            target->setText(QStringLiteral("12.5"));
        }
        QWidget *start =
            from.isEmpty() ? window.PageControl()->tabBar() : Child(window, qPrintable(from));
        start->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return start->hasFocus(); }));

        static QList<QAccessible::Event> *told = nullptr;
        static QObject *watched = nullptr;
        QList<QAccessible::Event> events;
        told = &events;
        watched = target;
        const QAccessible::UpdateHandler previous =
            QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
                if (told && event->object() == watched) {
                    told->append(event->type());
                }
            });
        QTest::keyClick(start, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(target->hasFocus());
        QVERIFY(QTest::qWaitFor([&] { return target->selectedText() == target->text(); }));
        QAccessible::installUpdateHandler(previous);
        told = nullptr;

        const qsizetype focus = events.indexOf(QAccessible::Focus);
        const qsizetype selection = events.indexOf(QAccessible::TextSelectionChanged);
        QVERIFY(focus >= 0);
        QVERIFY(selection >= 0);
        QVERIFY2(
            focus < selection,
            qPrintable(
                QStringLiteral("focus told at %1, selection at %2").arg(focus).arg(selection)));
    }

    // A push button reports no key of its own but its caption's mnemonic (none here): the
    // toolkit would give the focused button, which Enter presses, the binding "Enter", which
    // Orca 48 speaks as a mnemonic "r". Enter still presses it, in the window and in the box.
    void pushButtonsReportNoEnterKey()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList bound;
        const auto check = [&bound](QAbstractButton *button) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(accessible->role(), QAccessible::PushButton);
            QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
            QStringList keys{accessible->text(QAccessible::Accelerator)};
            for (const QString &action : accessible->actionInterface()->actionNames()) {
                keys << accessible->actionInterface()->keyBindingsForAction(action);
            }
            keys.removeAll(QString());
            if (!keys.isEmpty()) {
                bound << button->objectName() + QLatin1Char(' ') + keys.join(QLatin1Char(','));
            }
        };
        for (const int page : {2, 3}) {
            window.PageControl()->setCurrentIndex(page);
            for (QPushButton *button : window.findChildren<QPushButton *>()) {
                if (button->isVisible()) {
                    button->setFocus();
                    QVERIFY(QTest::qWaitFor([&] { return button->hasFocus(); }));
                    check(button);
                }
            }
        }
        auto *carryOver = qobject_cast<QPushButton *>(Child(window, "Button19"));
        carryOver->setFocus();
        QSignalSpy clicks(carryOver, &QPushButton::clicked);
        QTest::keyClick(carryOver, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);

        bool boxChecked = false;
        QTimer::singleShot(0, &window, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            QVERIFY(QTest::qWaitFor([&] { return ok->hasFocus(); }));
            check(ok);
            boxChecked = true;
            QTest::keyClick(ok, Qt::Key_Return);
        });
        ReportError(EVariantError::ConversionFailed());
        QVERIFY(boxChecked);
        QVERIFY2(bound.isEmpty(), qPrintable(bound.join(QStringLiteral("; "))));
    }

    // The pages' stack says nothing, and a unit button does not name its group again: the
    // reader says the group's name once, as the container the focus enters.
    void noUnnamedPaneAndEachGroupNamedOnce()
    {
        TForm1 window;
        QAccessibleInterface *stack =
            QAccessible::queryAccessibleInterface(window.PageControl()->currentWidget())->parent();
        QVERIFY(stack);
        QVERIFY(stack->role() != QAccessible::LayeredPane);
        QCOMPARE(stack->role(), QAccessible::Client);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Orca 48 says a named panel around a unit button besides the button's group: each
        // group is a filler there, from the moment the window is built.
        for (QGroupBox *group : window.findChildren<QGroupBox *>()) {
            if (group->findChild<QRadioButton *>()) {
                QCOMPARE(QAccessible::queryAccessibleInterface(group)->role(), QAccessible::Client);
            }
        }
#endif
        for (QRadioButton *button : window.findChildren<QRadioButton *>()) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(accessible->role(), QAccessible::RadioButton);
            QVERIFY2(accessible->relations(QAccessible::Label).isEmpty(),
                     qPrintable(button->objectName()));
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
