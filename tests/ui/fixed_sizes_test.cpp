// Every control of fixed size keeps the size it was designed with unless its text needs more, and
// then grows by exactly what the text needs. This is judged from the control as drawn, never from
// font metrics: its text must show exactly as it does with all the room it could want, and at one
// pixel less in a direction it grew in, some of the text would be cut off or moved.
// ctest runs this under ja_JP.UTF-8 and C.UTF-8, at scale factors 1, 1.5 and 2: the window's
// fonts must fit in both locales, and at every scale, where glyphs and clip edges fall on device
// pixels differently.

#include "support/named.h"
#include "support/text_ink.h"
#include "ui/application_look.h"
#include "ui/conversion_page_description.h"
#include "ui/main_window.h"
#include "ui/text_fit.h"
#include "ui/window_fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace quantaro;
using quantaro::test::InkOf;
using quantaro::test::Named;
using quantaro::test::TextInk;

namespace {

// The designed sizes, in pixels at 96 pixels per inch.
constexpr QSize kRadioButton{113, 17};
constexpr QSize kConvertButton{57, 41};
constexpr QSize kEqualsButton{65, 17};
constexpr QSize kCarryOverButton{145, 17};
constexpr QSize kConstantField{90, 20};
// The time page's radio buttons are narrower than the rest, from top to bottom.
constexpr int kTimeFromWidths[] = {65, 57, 41, 41};
constexpr int kTimeToWidths[] = {57, 57, 49, 41};
const QStringList kConstantFields = {"Edit38", "Edit39", "Edit40", "Edit41", "Edit42",
                                     "Edit43", "Edit44", "Edit45", "Edit46", "Edit47",
                                     "Edit48", "Edit49", "Edit51"};

QString Numbered(const char *kind, int number)
{
    return QString::fromLatin1(kind) + QString::number(number);
}

// Sizes are tried with this much room added as well, in each direction: enough for any of the
// texts, and a multiple of four, so that a text centred in the control moves by whole device
// pixels at scales 1, 1.5 and 2 and its ink keeps its shape.
int AmpleRoom(int length)
{
    return (length + 3) / 4 * 4 + 4;
}

QString Measure(const TextInk &ink)
{
    return QStringLiteral("%1 x %2 at (%3, %4)")
        .arg(ink.box.width())
        .arg(ink.box.height())
        .arg(ink.box.left())
        .arg(ink.box.top());
}

// The ink of the text of `control` when it has `size` and, for a field, its cursor at `cursor`.
TextInk InkAt(QWidget *control, QSize size, int cursor)
{
    if (auto *field = qobject_cast<QLineEdit *>(control)) {
        field->setCursorPosition(cursor);
    }
    control->resize(size);
    return InkOf(control);
}

// How a control would show its text if it had a given size: what is wrong with it, or nothing.
struct Showing
{
    QString cut;   // some of the ink missing
    QString moved; // a field's text scrolled when its cursor goes to the end
    bool Whole() const { return cut.isEmpty() && moved.isEmpty(); }
};

// How `control` would show its text at `size`, compared with the same control given room to
// spare. A field is drawn with its cursor at the start and at the end, as when the user selects
// its text: a field too narrow for its text scrolls it then, and may hide a part of it. The
// control keeps its size and cursor.
Showing ShowingAt(QWidget *control, QSize size)
{
    const QSize shown = control->size();
    auto *field = qobject_cast<QLineEdit *>(control);
    const int cursor = field ? field->cursorPosition() : 0;
    const QList<int> cursors = field ? QList<int>{0, int(field->text().size())} : QList<int>{0};
    const QSize ample = size + QSize(AmpleRoom(size.width()), AmpleRoom(size.height()));
    Showing showing;
    TextInk atStart;
    for (const int position : cursors) {
        const TextInk free = InkAt(control, ample, position);
        const TextInk drawn = InkAt(control, size, position);
        const QString where = !field          ? QString()
                              : position == 0 ? QStringLiteral(", cursor at the start")
                                              : QStringLiteral(", cursor at the end");
        const QRect spare(QPoint(), ample * control->devicePixelRatioF());
        if (free.IsEmpty() || !spare.adjusted(1, 1, -1, -1).contains(free.box)) {
            showing.cut = QStringLiteral("text not whole even with room to spare") + where;
        } else if (!drawn.SameShapeAs(free)) {
            showing.cut =
                QStringLiteral("text cut: ink %1, uncut %2").arg(Measure(drawn), Measure(free)) +
                where;
        } else if (position == 0) {
            atStart = drawn;
        } else if (drawn.box != atStart.box) {
            showing.moved = QStringLiteral("text scrolls from %1 to %2 with the cursor at the end")
                                .arg(Measure(atStart), Measure(drawn));
        }
        if (!showing.cut.isEmpty()) {
            break;
        }
    }
    if (field) {
        field->setCursorPosition(cursor);
    }
    control->resize(shown);
    return showing;
}

QString TextOf(const QWidget *control)
{
    if (const auto *field = qobject_cast<const QLineEdit *>(control)) {
        return field->text();
    }
    return qobject_cast<const QAbstractButton *>(control)->text();
}

} // namespace

class FixedSizesTest : public QObject
{
    Q_OBJECT

private slots:
    // Every page opened once, as the user would: sizes that follow a text are taken then.
    void initTestCase()
    {
        ApplyApplicationLook();
        window_ = std::make_unique<TForm1>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTabWidget *pages = window_->PageControl();
        for (int index = 0; index < pages->count(); ++index) {
            pages->setCurrentIndex(index);
            QCoreApplication::processEvents();
        }
        // No focus frame: it is drawn in the text colour and is no text.
        if (QWidget *focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
    }
    void cleanupTestCase() { window_.reset(); }

    void keepsDesignedSizeUnlessTextNeedsMore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("designed");

        for (const ConversionPageDescription &page : ConversionPageTable()) {
            const bool time = page.quantity == Quantity::Time;
            const int units = static_cast<int>(UnitCatalogue::Category(page.quantity).Units.size());
            for (int k = 0; k < units; ++k) {
                const QSize from = time ? QSize(kTimeFromWidths[k], 17) : kRadioButton;
                const QSize to = time ? QSize(kTimeToWidths[k], 17) : kRadioButton;
                for (const auto &[first, size] : {std::pair{page.firstFromRadio, from},
                                                  std::pair{page.firstFromRadio + units, to}}) {
                    const QString name = Numbered("RadioButton", first + k);
                    QTest::newRow(qPrintable(name)) << name << size;
                }
            }
            const QString button = Numbered("Button", page.button);
            QTest::newRow(qPrintable(button)) << button << kConvertButton;
        }
        QTest::newRow("Button18") << QStringLiteral("Button18") << kEqualsButton;
        QTest::newRow("Button19") << QStringLiteral("Button19") << kCarryOverButton;
        for (const QString &name : kConstantFields) {
            QTest::newRow(qPrintable(name)) << name << kConstantField;
        }
    }
    void keepsDesignedSizeUnlessTextNeedsMore()
    {
        QFETCH(QString, name);
        QFETCH(QSize, designed);
        VerifyFitted(Named<QWidget>(window_.get(), name), designed);
    }

    // The fit itself, where the window's own captions need no growth: controls made far too
    // small for their captions, in each way a button frames its caption.
    void growsJustEnoughToShowACaption_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("designed");

        const QStringList kinds = {QStringLiteral("radio"), QStringLiteral("push"),
                                   QStringLiteral("auto-default push"),
                                   QStringLiteral("default push")};
        const QStringList captions = {QStringLiteral("inch"), QStringLiteral("換算"),
                                      QStringLiteral("解を第１項に代入"), QStringLiteral("ｍ/ｓ²")};
        const QSize sizes[] = {{4, 4}, {9, 17}, {57, 3}};
        for (const QString &kind : kinds) {
            for (const QString &caption : captions) {
                for (const QSize &size : sizes) {
                    QTest::addRow("%s \"%s\" from %d x %d", qPrintable(kind), qPrintable(caption),
                                  size.width(), size.height())
                        << kind << caption << size;
                }
            }
        }
    }
    void growsJustEnoughToShowACaption()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QSize, designed);
        std::unique_ptr<QAbstractButton> button;
        if (kind == QStringLiteral("radio")) {
            button = std::make_unique<QRadioButton>(caption);
        } else {
            auto push = std::make_unique<QPushButton>(caption);
            push->setAutoDefault(kind != QStringLiteral("push"));
            push->setDefault(kind == QStringLiteral("default push"));
            button = std::move(push);
        }
        button->setFont(WindowFont());
        button->ensurePolished();
        button->resize(designed);
        GrowToShowCaption(button.get());
        VerifyFitted(button.get(), designed);
    }

private:
    // `control`, designed at `designed`, shows its text whole at the size it has, and where it
    // grew, no smaller size would.
    static void VerifyFitted(QWidget *control, QSize designed)
    {
        const QSize shown = control->size();
        const QString title = QStringLiteral("\"%1\" %2 x %3 (designed %4 x %5): ")
                                  .arg(TextOf(control))
                                  .arg(shown.width())
                                  .arg(shown.height())
                                  .arg(designed.width())
                                  .arg(designed.height());
        QVERIFY2(shown.width() >= designed.width() && shown.height() >= designed.height(),
                 qPrintable(title + QStringLiteral("shrank")));
        const Showing showing = ShowingAt(control, shown);
        QVERIFY2(showing.cut.isEmpty(), qPrintable(title + showing.cut));
        QVERIFY2(showing.moved.isEmpty(), qPrintable(title + showing.moved));
        // Where it grew, one pixel less in that direction would cut or move some of the text.
        if (shown.width() > designed.width()) {
            QVERIFY2(!ShowingAt(control, shown - QSize(1, 0)).Whole(),
                     qPrintable(title + QStringLiteral("text whole one column narrower")));
        }
        if (shown.height() > designed.height()) {
            QVERIFY2(!ShowingAt(control, shown - QSize(0, 1)).Whole(),
                     qPrintable(title + QStringLiteral("text whole one row lower")));
        }
    }

    std::unique_ptr<TForm1> window_;
};

QTEST_MAIN(FixedSizesTest)
#include "fixed_sizes_test.moc"
