#include "ui/text_fit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace quantaro {

namespace {

// The room a text takes when drawn: its advance, or its ink where a glyph reaches past it.
QSize TextExtent(const QWidget *widget, const QString &text)
{
    const QFontMetricsF metrics(widget->font());
    const QRectF ink = metrics.tightBoundingRect(text);
    const qreal width =
        std::max(metrics.horizontalAdvance(text), ink.right()) - std::min<qreal>(0, ink.left());
    const qreal height = std::max(metrics.height(), ink.height());
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

// Grows `widget` so that `area` (the part of its rectangle its text is drawn in) takes `text`.
void GrowTextArea(QWidget *widget, const QRect &area, const QSize &text)
{
    const int wider = std::max(0, text.width() - area.width());
    const int taller = std::max(0, text.height() - area.height());
    if (wider > 0 || taller > 0) {
        widget->resize(widget->width() + wider, widget->height() + taller);
    }
}

} // namespace

void GrowToShowCaption(QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // A button that Enter can press keeps a row and a column around its caption for the frame
    // that marks it.
    if (const auto *push = qobject_cast<QPushButton *>(button)) {
        if (push->autoDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        if (push->isDefault()) {
            option.features |= QStyleOptionButton::DefaultButton;
        }
    }
    const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
    const QRect area = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    // A radio caption starts at the left of its area and is not clipped to it, only to the
    // button: what counts is the room from the caption's start to the button's edges.
    const QRect room = radio ? QRect(area.topLeft(), button->rect().bottomRight()) : area;
    GrowTextArea(button, room, TextExtent(button, button->text()));
}

void GrowToShowText(QLineEdit *field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    option.features = QStyleOptionFrame::None;
    QRect area = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    area = area.marginsRemoved(field->textMargins());
    // The field keeps two pixels free on each side of its text, and one row above and below.
    constexpr int kSideMargin = 2;
    constexpr int kRowMargin = 1;
    area.adjust(kSideMargin, kRowMargin, -kSideMargin, -kRowMargin);
    GrowTextArea(field, area, TextExtent(field, field->text()));
}

} // namespace quantaro
