// Every control of fixed size keeps the size it was designed with unless its text needs more, and
// then grows by exactly what the text needs: the text fits the grown control, and at one pixel
// less in a direction it grew in, it would not. A control one pixel larger than its text needs,
// or one pixel too small for it, fails here even where the text still shows whole.
// ctest runs this under ja_JP.UTF-8 and C.UTF-8, whose fonts differ.

#include "support/named.h"
#include "ui/application_look.h"
#include "ui/conversion_page_description.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quantaro;
using quantaro::test::Named;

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

// The room the text takes when drawn: its advance, or its ink where a glyph reaches past it.
QSizeF TextRoom(const QWidget *control, const QString &text)
{
    const QFontMetricsF metrics(control->font());
    const QRectF ink = metrics.tightBoundingRect(text);
    return {std::max(metrics.horizontalAdvance(text), ink.right()) - std::min<qreal>(0, ink.left()),
            std::max(metrics.height(), ink.height())};
}

// Where the control's style draws its text when the control has `size`.
QRect TextAreaAt(const QWidget *control, QSize size)
{
    const QRect whole(QPoint(), size);
    if (const auto *field = qobject_cast<const QLineEdit *>(control)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = whole;
        option.lineWidth =
            field->hasFrame()
                ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                : 0;
        option.features = QStyleOptionFrame::None;
        // A line edit keeps two pixels beside its text and one row above and below it.
        return field->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, field)
            .marginsRemoved(field->textMargins())
            .adjusted(2, 1, -2, -1);
    }
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = whole;
    option.text = button->text();
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->autoDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        if (push->isDefault()) {
            option.features |= QStyleOptionButton::DefaultButton;
        }
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    // A radio button's caption is clipped only by the button itself.
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    return {contents.topLeft(), whole.bottomRight()};
}

QString TextOf(const QWidget *control)
{
    if (const auto *field = qobject_cast<const QLineEdit *>(control)) {
        return field->text();
    }
    return qobject_cast<const QAbstractButton *>(control)->text();
}

bool WidthFits(const QWidget *control, QSize size)
{
    return TextRoom(control, TextOf(control)).width() <= TextAreaAt(control, size).width();
}

bool HeightFits(const QWidget *control, QSize size)
{
    return TextRoom(control, TextOf(control)).height() <= TextAreaAt(control, size).height();
}

// Why one direction of the control is not the size its design and its text call for, or nothing.
QString DirectionFault(const char *direction, int shown, int designed, bool fitsShown,
                       bool fitsOneLess)
{
    if (shown < designed) {
        return QStringLiteral("%1 %2 shrank from %3").arg(direction).arg(shown).arg(designed);
    }
    if (!fitsShown) {
        return QStringLiteral("%1 %2 is too small for the text").arg(direction).arg(shown);
    }
    if (shown > designed && fitsOneLess) {
        return QStringLiteral("%1 %2 grew past the text's need (designed %3)")
            .arg(direction)
            .arg(shown)
            .arg(designed);
    }
    return {};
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
        const QWidget *control = Named<QWidget>(window_.get(), name);
        const QSize shown = control->size();
        const QString width =
            DirectionFault("width", shown.width(), designed.width(), WidthFits(control, shown),
                           WidthFits(control, shown - QSize(1, 0)));
        const QString height =
            DirectionFault("height", shown.height(), designed.height(), HeightFits(control, shown),
                           HeightFits(control, shown - QSize(0, 1)));
        QVERIFY2(width.isEmpty() && height.isEmpty(),
                 qPrintable(QStringLiteral("\"%1\": %2 %3").arg(TextOf(control), width, height)));
    }

private:
    std::unique_ptr<TForm1> window_;
};

QTEST_MAIN(FixedSizesTest)
#include "fixed_sizes_test.moc"
