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

// The pixels of `image`, drawn on white, that are not white: a drawn text's ink.
QRect InkOf(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != qRgb(255, 255, 255)) {
                ink = ink.united(QRect(x, y, 1, 1));
            }
        }
    }
    return ink;
}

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
    return InkOf(image).translated(-origin);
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

// The device pixels of a caption's ink, drawn by the button's style as the button draws it: in
// `label` (logical), on a picture of `size` logical pixels with `margin` more on every side, at
// `scale`. The box is given from the picture's origin without the margin, so ink beyond the
// picture's edges is lost only when `margin` is 0.
QRect CaptionInk(QAbstractButton *button, QStyleOptionButton option, bool radio, QRect label,
                 QSize size, int margin, qreal scale)
{
    const QSize picture = size + QSize(2 * margin, 2 * margin);
    QImage image(picture * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText}) {
        option.palette.setColor(role, Qt::black);
    }
    option.rect = label.translated(margin, margin);
    {
        QPainter painter(&image);
        button->style()->drawControl(radio ? QStyle::CE_RadioButtonLabel
                                           : QStyle::CE_PushButtonLabel,
                                     &option, &painter, button);
    }
    const QRect ink = InkOf(image);
    const int shift = static_cast<int>(std::lround(margin * scale));
    return ink.translated(-shift, -shift);
}

// Whether a button of some size shows its caption's ink whole across and down.
struct CaptionShown
{
    bool across = true;
    bool down = true;
};

} // namespace

void GrowToShowCaption(QAbstractButton *button)
{
    const qreal scale = button->devicePixelRatioF();
    const QFontMetricsF metrics(button->font());
    const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
    // Room enough around the caption's area for its whole line, a multiple of four logical
    // pixels: at scales 1, 1.5 and 2 it moves the caption by whole device pixels, so that its
    // glyphs are drawn alike.
    const int line = static_cast<int>(
        std::ceil(metrics.horizontalAdvance(button->text()) + 2 * metrics.height()));
    const int room = (line + 3) / 4 * 4 + 4;
    // The style draws the caption as it draws it on the button, once in the caption's own area,
    // where it clips it as it clips it there (only when the line overflows the area) and on a
    // picture of the button's size, and once in that area widened on every side but the one its
    // caption is aligned to, where the caption lies at the same place, unclipped, on a picture
    // with room around it. The caption is whole across (down) when the two inks have the same
    // left and right (top and bottom) columns: a clip edge or the button's edge takes whole
    // columns and rows.
    const auto shown = [&](QSize size) {
        const QStyleOptionButton option = ButtonOption(button, size);
        const QRect area = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                                 : QStyle::SE_PushButtonContents,
                                                           &option, button);
        const QRect drawn = CaptionInk(button, option, radio, area, size, 0, scale);
        const QRect whole =
            CaptionInk(button, option, radio, area.adjusted(radio ? 0 : -room, -room, room, room),
                       size, room, scale);
        if (whole.isEmpty()) {
            return CaptionShown{};
        }
        return CaptionShown{
            !drawn.isEmpty() && drawn.left() == whole.left() && drawn.right() == whole.right(),
            !drawn.isEmpty() && drawn.top() == whole.top() && drawn.bottom() == whole.bottom()};
    };
    const auto whole = [&](QSize tried) {
        const CaptionShown at = shown(tried);
        return at.across && at.down;
    };
    // The height first, with width to spare: a caption too wide for its area is clipped to it
    // in height too, and one too low is clipped at its sides. Then the width at that height, and
    // more height where the caption, clipped at the width found, still needs it. The loops stop
    // at a size no caption comes near, in case a style never shows it whole.
    const QSize designed = button->size();
    if (whole(designed)) {
        return; // as almost every caption is
    }
    QSize size(designed.width() + room, designed.height());
    for (int grown = 0; grown < kMostGrowth && !shown(size).down; ++grown) {
        size.rheight() += 1;
    }
    size.setWidth(designed.width());
    for (int grown = 0; grown < 2 * kMostGrowth; ++grown) {
        const CaptionShown now = shown(size);
        if (now.across && now.down) {
            break;
        }
        (now.across ? size.rheight() : size.rwidth()) += 1;
    }
    // Height added after the width can leave the caption unclipped, and some of that width
    // unneeded.
    while (size.width() > designed.width() && whole(size - QSize(1, 0))) {
        size.rwidth() -= 1;
    }
    button->resize(size);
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
