// Every text of the window shows whole, in the font it actually got, at the scale the window
// runs at: the ink of each caption, label and field text lies inside its control, nothing
// overlaps, and every text stands out from what it is drawn on, in a light and a dark scheme.
//
// Ink is found by drawing a control twice, its texts in two different colours: the pixels that
// differ are the text's ink and nothing else. The same text drawn freely with the same font and
// scale gives the ink it should have; a control that cuts its text shows less.
// ctest runs this under ja_JP.UTF-8 and C.UTF-8, at scale factors 1, 1.5 and 2.

#include "support/text_ink.h"
#include "ui/application_look.h"
#include "ui/main_window.h"
#include "ui/simple_calculator.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

using namespace quantaro;
using quantaro::test::Drawn;
using quantaro::test::DrawnWithTextIn;
using quantaro::test::InkBetween;
using quantaro::test::kFirstInk;
using quantaro::test::kPaper;
using quantaro::test::kSecondInk;
using quantaro::test::TextInk;

namespace {

QString Describe(const QWidget *widget)
{
    QString path = widget->objectName();
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->objectName().startsWith(QLatin1String("TabSheet")) ||
            parent->objectName() == QLatin1String("GroupBox36")) {
            return parent->objectName() + QLatin1Char('/') + path;
        }
    }
    return path.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : path;
}

// The ink `text` has when drawn freely in `font` at `scale`. A control places its text at
// whole logical pixels, which at a fractional scale fall between device pixels: the smallest
// ink over the possible placements is what any control must show at least.
QSize FreeInk(const QFont &font, const QString &text, qreal scale)
{
    const QFontMetrics metrics(font);
    const QSize room(metrics.horizontalAdvance(text) + 4 * metrics.height(), 4 * metrics.height());
    QSize least(INT_MAX, INT_MAX);
    for (const qreal shift : {0.0, 0.25, 0.5, 0.75}) {
        QImage pictures[2];
        for (int i = 0; i < 2; ++i) {
            pictures[i] = QImage(room * scale, QImage::Format_RGB32);
            pictures[i].setDevicePixelRatio(scale);
            pictures[i].fill(kPaper);
            QPainter painter(&pictures[i]);
            painter.setFont(font);
            painter.setPen(i == 0 ? kFirstInk : kSecondInk);
            painter.drawText(
                QPointF(2 * metrics.height() + shift / scale, 2 * metrics.height() + shift / scale),
                text);
        }
        const QRect box = InkBetween(pictures[0], pictures[1]).box;
        least = least.boundedTo(box.size());
    }
    return least;
}

// WCAG contrast ratio of two colours.
double Luminance(QColor colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(QColor first, QColor second)
{
    const double a = Luminance(first) + 0.05;
    const double b = Luminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// The colour most of the pixels around the ink have, in the picture as the user sees it.
QColor Background(const QImage &shown, const QImage &first, const QImage &second, QRect box)
{
    std::map<QRgb, int> counts;
    const QRect around = box.adjusted(-3, -3, 3, 3).intersected(shown.rect());
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (first.pixel(x, y) == second.pixel(x, y)) {
                ++counts[shown.pixel(x, y)];
            }
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    return most == counts.end() ? kPaper : QColor(most->first);
}

// One text of one control, and the part of the control it must stay in (logical pixels).
struct ShownText
{
    QWidget *widget;
    QString text;
    QRect area;
    QString name;
};

// A dark colour scheme, as a dark desktop theme hands it to every program.
QPalette DarkPalette()
{
    QPalette dark;
    const auto set = [&dark](QPalette::ColorRole role, QColor active, QColor disabled) {
        dark.setColor(QPalette::Active, role, active);
        dark.setColor(QPalette::Inactive, role, active);
        dark.setColor(QPalette::Disabled, role, disabled);
    };
    set(QPalette::Window, QColor(0x2a, 0x2e, 0x32), QColor(0x2a, 0x2e, 0x32));
    set(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc), QColor(0x6e, 0x71, 0x73));
    set(QPalette::Base, QColor(0x1b, 0x1e, 0x20), QColor(0x1b, 0x1e, 0x20));
    set(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29), QColor(0x23, 0x26, 0x29));
    set(QPalette::Text, QColor(0xfc, 0xfc, 0xfc), QColor(0x6e, 0x71, 0x73));
    set(QPalette::Button, QColor(0x31, 0x36, 0x3b), QColor(0x31, 0x36, 0x3b));
    set(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc), QColor(0x6e, 0x71, 0x73));
    set(QPalette::Light, QColor(0x40, 0x46, 0x4c), QColor(0x40, 0x46, 0x4c));
    set(QPalette::Midlight, QColor(0x3a, 0x40, 0x45), QColor(0x3a, 0x40, 0x45));
    set(QPalette::Mid, QColor(0x25, 0x29, 0x2c), QColor(0x25, 0x29, 0x2c));
    set(QPalette::Dark, QColor(0x1a, 0x1d, 0x1f), QColor(0x1a, 0x1d, 0x1f));
    set(QPalette::Shadow, QColor(0x0e, 0x0f, 0x10), QColor(0x0e, 0x0f, 0x10));
    set(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9), QColor(0x31, 0x36, 0x3b));
    set(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc), QColor(0x6e, 0x71, 0x73));
    return dark;
}

} // namespace

class TextsWholeTest : public QObject
{
    Q_OBJECT

private slots:
    // The style and font the program gives itself at start-up.
    void initTestCase() { ApplyApplicationLook(); }
    void init() { window_ = std::make_unique<TForm1>(); }
    void cleanup()
    {
        window_.reset();
        QApplication::setPalette(QPalette());
    }

    void everyTextIsWhole()
    {
        QStringList cut;
        VisitEveryText([&cut](const ShownText &shown) {
            const QString problem = CutOf(shown);
            if (!problem.isEmpty()) {
                cut << problem;
            }
        });
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts not whole:\n").arg(cut.size()) +
                                           cut.join(QLatin1Char('\n'))));
    }

    // The longest texts a conversion or a calculation writes, in every field they can reach.
    void fieldsShowTheLongestResultsWhole_data()
    {
        QTest::addColumn<QString>("result");
        QTest::newRow("large, exponent form") << QStringLiteral("6.24149596175211E+18");
        QTest::newRow("negative, small") << QStringLiteral("-1.06581410364015E-14");
        QTest::newRow("negative, 15 digits") << QStringLiteral("-0.000694444444444444");
    }
    void fieldsShowTheLongestResultsWhole()
    {
        QFETCH(QString, result);
        const QString text = result.replace(QLatin1Char('.'), QLocale().decimalPoint());
        QStringList cut;
        QTabWidget *pages = window_->PageControl();
        ShowWindow();
        for (int index = 0; index < pages->count(); ++index) {
            pages->setCurrentIndex(index);
            QCoreApplication::processEvents();
            for (QLineEdit *field : pages->widget(index)->findChildren<QLineEdit *>()) {
                if (!field->isReadOnly()) {
                    field->setText(text);
                    const QString problem = CutOf({field, text, field->rect(), Describe(field)});
                    if (!problem.isEmpty()) {
                        cut << problem;
                    }
                }
            }
        }
        for (QLineEdit *field : window_->Calculator()->findChildren<QLineEdit *>()) {
            field->setText(text);
            const QString problem = CutOf({field, text, field->rect(), Describe(field)});
            if (!problem.isEmpty()) {
                cut << problem;
            }
        }
        QVERIFY2(cut.isEmpty(),
                 qPrintable(QStringLiteral("%1 results not whole:\n").arg(cut.size()) +
                            cut.join(QLatin1Char('\n'))));
    }

    // No control covers another, and each stays inside the control that holds it.
    void nothingOverlaps()
    {
        ShowWindow();
        QTabWidget *pages = window_->PageControl();
        QStringList problems;
        const auto checkChildren = [&problems](QWidget *parent) {
            QList<QWidget *> children;
            for (QObject *object : parent->children()) {
                auto *child = qobject_cast<QWidget *>(object);
                if (child && !child->isWindow() && !child->isHidden()) {
                    children << child;
                }
            }
            for (qsizetype i = 0; i < children.size(); ++i) {
                if (!parent->rect().contains(children[i]->geometry())) {
                    problems << Describe(children[i]) + QStringLiteral(" runs off its parent");
                }
                for (qsizetype j = i + 1; j < children.size(); ++j) {
                    const QRect common =
                        children[i]->geometry().intersected(children[j]->geometry());
                    // The constants' sunken fields are 20 pixels high on an 18-pixel pitch: each
                    // shares its lower two rows with the next, as laid out.
                    const bool stackedFields = qobject_cast<QLineEdit *>(children[i]) &&
                                               qobject_cast<QLineEdit *>(children[j]) &&
                                               common.height() <= 2;
                    if (!common.isEmpty() && !stackedFields) {
                        problems << Describe(children[i]) + QStringLiteral(" overlaps ") +
                                        Describe(children[j]);
                    }
                }
            }
        };
        for (int index = 0; index < pages->count(); ++index) {
            pages->setCurrentIndex(index);
            QCoreApplication::processEvents();
            QWidget *page = pages->widget(index);
            checkChildren(page);
            for (QGroupBox *group : page->findChildren<QGroupBox *>()) {
                checkChildren(group);
            }
        }
        checkChildren(window_->Calculator());
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QStringLiteral("%1 placement faults:\n").arg(problems.size()) +
                            problems.join(QLatin1Char('\n'))));
    }

    void everyTextStandsOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light scheme") << false;
        QTest::newRow("dark scheme") << true;
    }
    void everyTextStandsOut()
    {
        QFETCH(bool, dark);
        // The scheme is in force before the window is made, as on a desktop that starts dark...
        window_.reset();
        if (dark) {
            QApplication::setPalette(DarkPalette());
        }
        window_ = std::make_unique<TForm1>();
        CheckContrast();
        // ...and a window that was open when the desktop switched follows it.
        if (dark) {
            QApplication::setPalette(QPalette());
            window_ = std::make_unique<TForm1>();
            ShowWindow();
            QApplication::setPalette(DarkPalette());
            CheckContrast();
        }
    }

private:
    void ShowWindow()
    {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void CheckContrast()
    {
        QStringList faint;
        VisitEveryText([&faint](const ShownText &shown) {
            const QImage first = DrawnWithTextIn(shown.widget, kFirstInk);
            const QImage second = DrawnWithTextIn(shown.widget, kSecondInk);
            const QImage seen = Drawn(shown.widget);
            const qreal scale = shown.widget->devicePixelRatioF();
            const QRect area(shown.area.topLeft() * scale, shown.area.size() * scale);
            const TextInk ink = InkBetween(first, second, area);
            if (ink.IsEmpty()) {
                return; // reported by the test of whole texts
            }
            const QColor text = seen.pixel(ink.Solid());
            const QColor paper = Background(seen, first, second, ink.box);
            const double ratio = Contrast(text, paper);
            if (ratio < 4.5) {
                faint << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                             .arg(shown.name, shown.text, text.name(), paper.name())
                             .arg(ratio, 0, 'f', 2);
            }
        });
        QVERIFY2(faint.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts below 4.5:1:\n").arg(faint.size()) +
                            faint.join(QLatin1Char('\n'))));
    }

    // Why the text is not whole, or nothing.
    static QString CutOf(const ShownText &shown)
    {
        const qreal scale = shown.widget->devicePixelRatioF();
        const QImage first = DrawnWithTextIn(shown.widget, kFirstInk);
        const QImage second = DrawnWithTextIn(shown.widget, kSecondInk);
        const QRect area(shown.area.topLeft() * scale, shown.area.size() * scale);
        const QSize drawn = InkBetween(first, second, area).box.size();
        const QSize whole = FreeInk(shown.widget->font(), shown.text, scale);
        if (drawn.width() >= whole.width() && drawn.height() >= whole.height()) {
            return {};
        }
        return QStringLiteral("%1 \"%2\": ink %3 x %4 of %5 x %6 device pixels in %7 x %8")
            .arg(shown.name, shown.text)
            .arg(drawn.width())
            .arg(drawn.height())
            .arg(whole.width())
            .arg(whole.height())
            .arg(shown.widget->width())
            .arg(shown.widget->height());
    }

    // Opens every page as the user would and hands every text the window shows there to
    // `check`, while it is shown: the tab captions and the calculator's (with each of its signs
    // chosen) included.
    void VisitEveryText(const std::function<void(const ShownText &)> &check)
    {
        ShowWindow();
        // No focus frame: it is drawn in the text colour and is no text.
        if (QWidget *focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        QTabWidget *pages = window_->PageControl();
        QTabBar *tabs = pages->tabBar();
        for (int index = 0; index < pages->count(); ++index) {
            pages->setCurrentIndex(index);
            QCoreApplication::processEvents();
            check({tabs, tabs->tabText(index), tabs->tabRect(index),
                   QStringLiteral("tab %1").arg(index + 1)});
            VisitTextsOf(pages->widget(index), check);
        }
        pages->setCurrentIndex(0);
        VisitTextsOf(window_->Calculator(), check);
        check({window_->Calculator(), window_->Calculator()->title(), window_->Calculator()->rect(),
               QStringLiteral("GroupBox36")});
    }

    // The texts of the controls inside `container`, as they stand now (a combo box with each of
    // its items chosen in turn).
    static void VisitTextsOf(QWidget *container,
                             const std::function<void(const ShownText &)> &check)
    {
        const auto visit = [&check](QWidget *widget, const QString &text) {
            if (!text.isEmpty() && widget->isVisible()) {
                check({widget, text, widget->rect(), Describe(widget)});
            }
        };
        for (QWidget *widget : container->findChildren<QWidget *>()) {
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                visit(label, label->text());
            } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                visit(button, button->text());
            } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
                visit(group, group->title());
            } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
                visit(field, field->text());
            } else if (auto *selector = qobject_cast<QComboBox *>(widget)) {
                for (int item = 0; item < selector->count(); ++item) {
                    selector->setCurrentIndex(item);
                    visit(selector, selector->currentText());
                }
                selector->setCurrentIndex(-1);
            }
        }
    }

    std::unique_ptr<TForm1> window_;
};

QTEST_MAIN(TextsWholeTest)
#include "texts_whole_test.moc"
