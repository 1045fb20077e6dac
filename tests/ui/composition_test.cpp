// A Japanese input method's compositions in the real window's fields, replayed as the events Qt's
// IBus input context sends with Mozc: what the field shows after a composition is cancelled,
// committed, or still showing when the user moves on, and what 換算 and ＝ then compute.

#include "support/modal_box_watcher.h"
#include "support/named.h"
#include "ui/conversion_page.h"
#include "ui/main_window.h"
#include "ui/simple_calculator.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <utility>

using namespace quantaro;
using quantaro::test::Named;

namespace {

// Plays the part of Qt's IBus input context as it is with Mozc. It shows a composition as a
// preedit, commits it (Enter), or withdraws it (Esc: an event with neither preedit nor commit)
// while still keeping its copy; and when Qt finishes the composition for a focus change (it calls
// QInputMethod::commit() right before it sends FocusAboutToChange to the field losing the focus)
// it commits the copy it keeps, withdrawn or not.
class ReplayedInputContext : public QObject
{
public:
    ReplayedInputContext() { qApp->installEventFilter(this); }
    ~ReplayedInputContext() override { qApp->removeEventFilter(this); }
    ReplayedInputContext(const ReplayedInputContext &) = delete;
    ReplayedInputContext &operator=(const ReplayedInputContext &) = delete;

    void Compose(const QString &text)
    {
        kept_ = text;
        QInputMethodEvent event(
            text, {{QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1, QVariant()}});
        Send(event);
    }
    void Commit()
    {
        QInputMethodEvent event;
        event.setCommitString(std::exchange(kept_, QString()));
        Send(event);
    }
    void Withdraw()
    {
        QInputMethodEvent event(QString(), {});
        Send(event);
    }
    // A composition typed and committed, as the first digits are.
    void Type(const QString &text)
    {
        Compose(text);
        Commit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusAboutToChange && watched == QApplication::focusWidget() &&
            !kept_.isEmpty()) {
            Commit();
        }
        return false;
    }

private:
    static void Send(QInputMethodEvent &event)
    {
        QWidget *field = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(field));
        QApplication::sendEvent(field, &event);
    }

    QString kept_;
};

// How the composition after the committed digits ends.
enum class Ending
{
    Cancelled,        // withdrawn by the input method (Esc)
    Committed,        // committed (Enter)
    Showing,          // still a preedit when the user moves on
    CancelledRetyped, // withdrawn, then composed again and committed
};

// How the user moves on before the result is read.
enum class Leaving
{
    Click,          // clicks 換算 or ＝ at once
    Tab,            // Tab to the next control, then the click
    CtrlTabAndBack, // Ctrl+Tab to the next page and Ctrl+Shift+Tab back, then the click
};

} // namespace

Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Leaving)

class CompositionTest : public QObject
{
    Q_OBJECT

    TForm1 *window_ = nullptr;
    test::ModalBoxWatcher boxes_;

    static void AddColumns()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<Leaving>("leaving");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("result");
    }

    static void Leave(QWidget *field, Leaving leaving)
    {
        switch (leaving) {
        case Leaving::Click:
            break;
        case Leaving::Tab:
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY(!field->hasFocus());
            break;
        case Leaving::CtrlTabAndBack: {
            QTabWidget *pages = Form1->PageControl();
            const int page = pages->currentIndex();
            QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE_NE(pages->currentIndex(), page);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                            Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(pages->currentIndex(), page);
            break;
        }
        }
    }

    static void End(ReplayedInputContext &input, Ending ending, const QString &composed)
    {
        input.Compose(composed);
        switch (ending) {
        case Ending::Cancelled:
            input.Withdraw();
            break;
        case Ending::Committed:
            input.Commit();
            break;
        case Ending::Showing:
            break;
        case Ending::CancelledRetyped:
            input.Withdraw();
            input.Type(composed);
            break;
        }
    }

private slots:
    void initTestCase()
    {
        window_ = new TForm1;
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }
    void init() { boxes_.Start(); }
    void cleanup() { boxes_.Finish(); }
    void cleanupTestCase()
    {
        delete window_;
        window_ = nullptr;
    }

    // Length, feet to inch: ７ committed, then ３．５ composed and ended as the row says. What
    // the field shows is what 換算 converts: 7 feet are 84 inches, 73.5 feet 882.
    void lengthPage_data()
    {
        AddColumns();
        const QString seven = QStringLiteral("７");
        const QString more = QStringLiteral("７３．５");
        QTest::newRow("cancelled, click") << Ending::Cancelled << Leaving::Click << seven << "84";
        QTest::newRow("cancelled, Tab") << Ending::Cancelled << Leaving::Tab << seven << "84";
        QTest::newRow("cancelled, Ctrl+Tab and back")
            << Ending::Cancelled << Leaving::CtrlTabAndBack << seven << "84";
        QTest::newRow("committed, click") << Ending::Committed << Leaving::Click << more << "882";
        QTest::newRow("committed, Tab") << Ending::Committed << Leaving::Tab << more << "882";
        QTest::newRow("showing, click") << Ending::Showing << Leaving::Click << more << "882";
        QTest::newRow("showing, Tab") << Ending::Showing << Leaving::Tab << more << "882";
        QTest::newRow("showing, Ctrl+Tab and back")
            << Ending::Showing << Leaving::CtrlTabAndBack << more << "882";
        QTest::newRow("cancelled, the same typed again, click")
            << Ending::CancelledRetyped << Leaving::Click << more << "882";
        QTest::newRow("cancelled, the same typed again, Tab")
            << Ending::CancelledRetyped << Leaving::Tab << more << "882";
    }
    void lengthPage()
    {
        QFETCH(Ending, ending);
        QFETCH(Leaving, leaving);
        QFETCH(QString, field);
        QFETCH(QString, result);
        QWidget *page = window_->Page(Quantity::Length);
        window_->PageControl()->setCurrentWidget(page);
        Named<QGroupBox>(page, "GroupBox32")->findChildren<QRadioButton *>().at(2)->click();
        Named<QGroupBox>(page, "GroupBox33")->findChildren<QRadioButton *>().at(1)->click();
        auto *input = Named<QLineEdit>(page, "Edit31");
        auto *output = Named<QLineEdit>(page, "Edit32");
        input->clear();
        output->clear();
        QTest::mouseClick(input, Qt::LeftButton);
        QVERIFY(input->hasFocus());

        ReplayedInputContext ime;
        ime.Type(QStringLiteral("７"));
        End(ime, ending, QStringLiteral("３．５"));
        Leave(input, leaving);
        if (QTest::currentTestFailed()) {
            return;
        }
        QTest::mouseClick(Named<QPushButton>(page, "Button16"), Qt::LeftButton);
        QCOMPARE(input->text(), field);
        QCOMPARE(output->text(), result);
        QCOMPARE(boxes_.Take().size(), 0);
    }

    // The calculator: ８ × ２, then ５ composed and ended as the row says. 8 × 2 is 16, 8 × 25
    // is 200.
    void calculator_data()
    {
        AddColumns();
        const QString two = QStringLiteral("２");
        const QString more = QStringLiteral("２５");
        QTest::newRow("cancelled, click") << Ending::Cancelled << Leaving::Click << two << "16";
        QTest::newRow("cancelled, Tab") << Ending::Cancelled << Leaving::Tab << two << "16";
        QTest::newRow("cancelled, Ctrl+Tab and back")
            << Ending::Cancelled << Leaving::CtrlTabAndBack << two << "16";
        QTest::newRow("committed, click") << Ending::Committed << Leaving::Click << more << "200";
        QTest::newRow("showing, click") << Ending::Showing << Leaving::Click << more << "200";
        QTest::newRow("showing, Tab") << Ending::Showing << Leaving::Tab << more << "200";
        QTest::newRow("cancelled, the same typed again, click")
            << Ending::CancelledRetyped << Leaving::Click << more << "200";
    }
    void calculator()
    {
        QFETCH(Ending, ending);
        QFETCH(Leaving, leaving);
        QFETCH(QString, field);
        QFETCH(QString, result);
        auto *first = Named<QLineEdit>(window_, "Edit35");
        auto *selector = Named<QComboBox>(window_, "ComboBox1");
        auto *second = Named<QLineEdit>(window_, "Edit36");
        auto *answer = Named<QLineEdit>(window_, "Edit37");
        first->clear();
        second->clear();
        answer->clear();
        ReplayedInputContext ime;
        QTest::mouseClick(first, Qt::LeftButton);
        ime.Type(QStringLiteral("８"));
        selector->setCurrentIndex(selector->findText(QStringLiteral("\u00D7")));
        QTest::mouseClick(second, Qt::LeftButton);
        QVERIFY(second->hasFocus());
        ime.Type(QStringLiteral("２"));
        End(ime, ending, QStringLiteral("５"));
        Leave(second, leaving);
        if (QTest::currentTestFailed()) {
            return;
        }
        QTest::mouseClick(Named<QPushButton>(window_, "Button18"), Qt::LeftButton);
        QCOMPARE(first->text(), QStringLiteral("８"));
        QCOMPARE(second->text(), field);
        QCOMPARE(answer->text(), result);
        QCOMPARE(boxes_.Take().size(), 0);
    }

    // Every field the user types into, the seventeen pages' value and output fields and the
    // calculator's three, keeps a cancelled composition out when the focus leaves it.
    void everyEditField()
    {
        const auto keepsItOut = [](QLineEdit *field) {
            field->setText(QStringLiteral("１"));
            field->setFocus(Qt::MouseFocusReason);
            QVERIFY2(field->hasFocus(), qPrintable(field->objectName()));
            ReplayedInputContext ime;
            ime.Compose(QStringLiteral("２"));
            ime.Withdraw();
            field->clearFocus();
            QVERIFY2(field->text() == QStringLiteral("１"), qPrintable(field->objectName()));
        };
        int checked = 0;
        for (std::size_t k = 0; k < kQuantityCount; ++k) {
            ConversionPage *page = window_->Page(static_cast<Quantity>(k));
            window_->PageControl()->setCurrentWidget(page);
            for (QLineEdit *field : page->findChildren<QLineEdit *>()) {
                keepsItOut(field);
                ++checked;
            }
        }
        for (QLineEdit *field : window_->Calculator()->findChildren<QLineEdit *>()) {
            keepsItOut(field);
            ++checked;
        }
        QCOMPARE(checked, 2 * static_cast<int>(kQuantityCount) + 3);
    }
};

QTEST_MAIN(CompositionTest)
#include "composition_test.moc"
