#include "core/errors.h"
#include "support/named.h"
#include "ui/main_window.h"
#include "ui/report_error.h"
#include "ui/toolkit_translation.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <memory>

using namespace quantaro;
using quantaro::test::Named;

namespace {

// Qt's translation for a locale, removed again when the test function ends.
class ScopedTranslation
{
public:
    explicit ScopedTranslation(const QLocale &locale)
        : translator_(InstallToolkitTranslation(locale))
    {
    }
    ~ScopedTranslation()
    {
        if (translator_) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
        }
    }
    bool Installed() const { return translator_ != nullptr; }

private:
    QTranslator *translator_;
};

// The texts of a field's context menu, without their shortcuts.
QStringList ContextMenuTexts(QLineEdit *field)
{
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    return texts;
}

const QStringList kJapaneseMenu{QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直す(&R)"),
                                QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"),
                                QStringLiteral("貼り付け(&P)"), QStringLiteral("削除"),
                                QStringLiteral("すべてを選択")};
const QStringList kEnglishMenu{QStringLiteral("&Undo"),     QStringLiteral("&Redo"),
                               QStringLiteral("Cu&t"),      QStringLiteral("&Copy"),
                               QStringLiteral("&Paste"),    QStringLiteral("Delete"),
                               QStringLiteral("Select All")};

} // namespace

// Qt's own texts in the user's language (Qt's translations are a package that scripts/setup and
// the Debian package install: a missing one fails these tests), while the texts the window fixes
// stay as they are.
class ToolkitTranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void contextMenuInTheLanguageOfTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("Japanese") << "ja_JP" << true << kJapaneseMenu;
        QTest::newRow("C: Qt's own English") << "C" << false << kEnglishMenu;
    }

    void contextMenuInTheLanguageOfTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, translated);
        QFETCH(QStringList, menu);
        ScopedTranslation translation{QLocale(locale)};
        QCOMPARE(translation.Installed(), translated);
        TForm1 window;
        QCOMPARE(ContextMenuTexts(Named<QLineEdit>(&window, "Edit1")), menu);
    }

    // Start-up asks for the user's locale: Japanese under ja_JP.UTF-8, English under C.UTF-8.
    void followsTheUsersLocale()
    {
        const bool japanese = QLocale::system().language() == QLocale::Japanese;
        ScopedTranslation translation{QLocale::system()};
        QCOMPARE(translation.Installed(), japanese);
        TForm1 window;
        QCOMPARE(ContextMenuTexts(Named<QLineEdit>(&window, "Edit35")),
                 japanese ? kJapaneseMenu : kEnglishMenu);
    }

    // The tab row's arrows take their names from Qt when they are made.
    void scrollArrowsNamedInJapanese()
    {
        ScopedTranslation translation{QLocale(QLocale::Japanese, QLocale::Japan)};
        QVERIFY(translation.Installed());
        TForm1 window;
        QTabBar *row = window.PageControl()->tabBar();
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(window.PageControl());
        QCOMPARE(QAccessible::queryAccessibleInterface(Named<QToolButton>(row, "ScrollLeftButton"))
                     ->text(QAccessible::Name),
                 QStringLiteral("左へスクロール"));
        QCOMPARE(QAccessible::queryAccessibleInterface(Named<QToolButton>(row, "ScrollRightButton"))
                     ->text(QAccessible::Name),
                 QStringLiteral("右へスクロール"));
        QCOMPARE(control->child(1)->text(QAccessible::Name), QStringLiteral("左へスクロール"));
    }

    // The failure box keeps its one OK in every language, also where Qt says it otherwise.
    void failureBoxKeepsItsOk_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("Japanese") << "ja_JP";
        QTest::newRow("Spanish: Qt says Aceptar") << "es_ES";
        QTest::newRow("Chinese: Qt says 确定") << "zh_CN";
    }

    void failureBoxKeepsItsOk()
    {
        QFETCH(QString, locale);
        ScopedTranslation translation{QLocale(locale)};
        QVERIFY(translation.Installed());
        QString ok;
        QTimer reader;
        reader.setInterval(5);
        connect(&reader, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            ok = box->button(QMessageBox::Ok)->text();
            box->close();
        });
        reader.start();
        ReportError(EVariantError::ConversionFailed());
        reader.stop();
        QCOMPARE(ok, QStringLiteral("OK"));
    }
};

QTEST_MAIN(ToolkitTranslationTest)
#include "toolkit_translation_test.moc"
