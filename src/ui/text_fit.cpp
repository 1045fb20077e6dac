#include "ui/text_fit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <cmath>

namespace quantaro {

namespace {

// No caption or constant comes near this; it only bounds the search for a size.
constexpr int kMostGrowth = 1000;

// Where the ink of a text lies around the point it is drawn from (the left end of its baseline),
// in device pixels at `scale`. The glyphs are drawn and looked at: what a control must hold is its
// text's ink, which the font's line and advance only bound from afar, and which metrics given in
// logical pixels round away at a fractional scale.
QRect InkAroundOrigin(const QFont &font, const QString &text, qreal scale)
{
    const QFontMetricsF metrics(font);
    const int margin = static_cast<int>(std::ceil(2 * metrics.height() * scale));
    const QPoint origin(margin, margin + static_cast<int>(std::ceil(metrics.ascent() * scale)));
    const QSize size(static_cast<int>(std::ceil(metrics.horizontalAdvance(text) * scale)) +
                         2 * margin,
                     static_cast<int>(std::ceil(metrics.height() * scale)) + 2 * margin);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(origin) / scale, text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != qRgb(255, 255, 255)) {
                ink = ink.united(QRect(x, y, 1, 1));
            }
        }
    }
    return ink.translated(-origin);
}

// Whether ink from `first` to `last` device pixels around a text's origin, drawn from `origin`
// (logical), stays between `start` and `end` (logical), along one direction. Glyphs and clip
// edges alike fall on the nearest device pixel. No ink (`last` before `first`) stays anywhere.
bool InkBetween(int first, int last, qreal origin, qreal start, qreal end, qreal scale)
{
    const auto pixel = [scale](qreal logical) {
        return static_cast<int>(std::floor(logical * scale + 0.5));
    };
    return last < first ||
           (pixel(origin) + first >= pixel(start) && pixel(origin) + last < pixel(end));
}

// The smallest size from `size` on, growing right and then down, at which `fitsAcross` holds for
// its width and `fitsDown` for its height (each is given the whole size tried).
template <typename FitsAcross, typename FitsDown>
QSize LeastSize(QSize size, FitsAcross fitsAcross, FitsDown fitsDown)
{
    for (int grown = 0; grown < kMostGrowth && !fitsAcross(size); ++grown) {
        size.rwidth() += 1;
    }
    for (int grown = 0; grown < kMostGrowth && !fitsDown(size); ++grown) {
        size.rheight() += 1;
    }
    return size;
}

QStyleOptionButton ButtonOption(QAbstractButton *button, QSize size)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(QPoint(), size);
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
    return option;
}

} // namespace

void GrowToShowCaption(QAbstractButton *button)
{
    const qreal scale = button->devicePixelRatioF();
    const QFontMetricsF metrics(button->font());
    const QRect ink = InkAroundOrigin(button->font(), button->text(), scale);
    const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
    const auto area = [button, radio](QSize size) {
        const QStyleOptionButton option = ButtonOption(button, size);
        return button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                     : QStyle::SE_PushButtonContents,
                                               &option, button);
    };
    // As the style draws a caption: its line centred from top to bottom in its area, and across
    // it on a push button, from the area's left on a radio button. Qt clips the caption to the
    // area only when the line's box (its advance by its height) overflows the area; a line that
    // fits shows all its ink up to the button's edges, even the antialiased row that DirectWrite
    // draws above the line at a fractional scale.
    const QSizeF line(metrics.horizontalAdvance(button->text()), metrics.height());
    const auto visible = [&line](QSize size, const QRect &room) {
        return line.width() > room.width() || line.height() > room.height() ? room
                                                                            : QRect(QPoint(), size);
    };
    const auto fitsAcross = [&](QSize size) {
        const QRect room = area(size);
        const QRect shown = visible(size, room);
        const qreal left = radio ? room.left() : room.left() + (room.width() - line.width()) / 2;
        return InkBetween(radio ? 0 : ink.left(), ink.right(), left, shown.left(),
                          shown.left() + shown.width(), scale);
    };
    const auto fitsDown = [&](QSize size) {
        const QRect room = area(size);
        const QRect shown = visible(size, room);
        const qreal baseline = room.top() + (room.height() - line.height()) / 2 + metrics.ascent();
        return InkBetween(ink.top(), ink.bottom(), baseline, shown.top(),
                          shown.top() + shown.height(), scale);
    };
    button->resize(LeastSize(button->size(), fitsAcross, fitsDown));
}

void GrowToShowText(QLineEdit *field)
{
    const QFontMetricsF metrics(field->font());
    const QString text = field->text();
    const auto area = [field](QSize size) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = QRect(QPoint(), size);
        option.lineWidth =
            field->hasFrame()
                ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                : 0;
        option.features = QStyleOptionFrame::None;
        return field->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, field)
            .marginsRemoved(field->textMargins());
    };
    // The field keeps two pixels free on each side of its text, and scrolls the text unless it
    // has a column to spare after it for the cursor.
    constexpr int kSideMargin = 2;
    constexpr int kCursorWidth = 1;
    const int advance = static_cast<int>(std::lround(metrics.horizontalAdvance(text)));
    const qreal scale = field->devicePixelRatioF();
    const QRect ink = InkAroundOrigin(field->font(), text, scale);
    const auto fitsAcross = [&](QSize size) {
        const QRect room = area(size);
        return room.width() - 2 * kSideMargin >= advance + kCursorWidth &&
               InkBetween(ink.left(), ink.right(), room.left() + kSideMargin, room.left(),
                          room.left() + room.width(), scale);
    };
    // Its line is centred in the area, which it must fit with a row to spare above and below.
    constexpr int kRowMargin = 1;
    const int line = static_cast<int>(std::ceil(metrics.height()));
    const auto fitsDown = [&](QSize size) { return area(size).height() - 2 * kRowMargin >= line; };
    field->resize(LeastSize(field->size(), fitsAcross, fitsDown));
}

} // namespace quantaro
