#pragma once

// The ink of a control's text, as the control itself draws it. The control is drawn twice, its
// text roles in two different colours: the pixels that differ are the text's ink and nothing
// else, and how much they differ is how dark the ink is there. Comparing two inks says whether a
// control shows its text as it shows it with all the room it could want, without knowing where
// or how it places the text.

#include <QImage>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quantaro::test {

// The two colours a text is drawn in, and the paper under it.
inline const QColor kFirstInk = Qt::red;
inline const QColor kSecondInk = Qt::blue;
inline const QColor kPaper = Qt::white;

struct TextInk
{
    QRect box;                // where the ink lies, in device pixels of the drawn control
    std::vector<int> weights; // how dark the ink is at each pixel of `box`, row by row

    bool IsEmpty() const { return box.isEmpty(); }
    // The same ink, wherever it lies.
    bool SameShapeAs(const TextInk &other) const
    {
        return box.size() == other.box.size() && weights == other.weights;
    }
    // The darkest pixel of the ink (the first of them, row by row); the ink must not be empty.
    QPoint Solid() const
    {
        const auto darkest = std::max_element(weights.begin(), weights.end());
        const int index = static_cast<int>(darkest - weights.begin());
        return box.topLeft() + QPoint(index % box.width(), index / box.width());
    }
};

// The widget alone, without its children, on white paper at its device scale.
inline QImage Drawn(QWidget *widget)
{
    const qreal scale = widget->devicePixelRatioF();
    QImage image(widget->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(kPaper);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The widget drawn as by Drawn(), with every text role in `colour`. Its palette is restored
// afterwards.
inline QImage DrawnWithTextIn(QWidget *widget, QColor colour)
{
    constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                                  QPalette::ButtonText, QPalette::HighlightedText};
    const QPalette original = widget->palette();
    const bool ownPalette = widget->testAttribute(Qt::WA_SetPalette);
    QPalette painted = original;
    for (const QPalette::ColorRole role : kTextRoles) {
        painted.setColor(role, colour);
    }
    widget->setPalette(painted);
    QImage image = Drawn(widget);
    widget->setPalette(original);
    widget->setAttribute(Qt::WA_SetPalette, ownPalette);
    return image;
}

// The ink of a text drawn twice in the two colours, `first` and `second` (pictures of one size),
// within `area` (device pixels; the whole picture if it is null).
inline TextInk InkBetween(const QImage &first, const QImage &second, QRect area = QRect())
{
    const QRect inside = area.isNull() ? first.rect() : area.intersected(first.rect());
    std::vector<int> distances(static_cast<std::size_t>(first.width()) * first.height());
    TextInk ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int distance = std::abs(qRed(a[x]) - qRed(b[x])) +
                                 std::abs(qGreen(a[x]) - qGreen(b[x])) +
                                 std::abs(qBlue(a[x]) - qBlue(b[x]));
            distances[static_cast<std::size_t>(y) * first.width() + x] = distance;
            if (distance != 0) {
                ink.box = ink.box.united(QRect(x, y, 1, 1));
            }
        }
    }
    for (int y = ink.box.top(); y <= ink.box.bottom(); ++y) {
        for (int x = ink.box.left(); x <= ink.box.right(); ++x) {
            ink.weights.push_back(distances[static_cast<std::size_t>(y) * first.width() + x]);
        }
    }
    return ink;
}

// The ink of every text `widget` draws at its present size.
inline TextInk InkOf(QWidget *widget)
{
    return InkBetween(DrawnWithTextIn(widget, kFirstInk), DrawnWithTextIn(widget, kSecondInk));
}

} // namespace quantaro::test
