#include "ui/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

using namespace quantaro;

// Every control the Tab key or a click can reach has a name a screen reader can speak.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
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
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
