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

#include <cstdlib>
#include <vector>

namespace quantaro::test {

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
};

namespace detail {

// The control alone, without its children, with every text role in `colour`, at its device
// scale. Its palette is restored afterwards.
inline QImage DrawWithTextIn(QWidget *widget, QColor colour)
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
    const qreal scale = widget->devicePixelRatioF();
    QImage image(widget->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    widget->setPalette(original);
    widget->setAttribute(Qt::WA_SetPalette, ownPalette);
    return image;
}

} // namespace detail

// The ink of every text `widget` draws at its present size.
inline TextInk InkOf(QWidget *widget)
{
    const QImage red = detail::DrawWithTextIn(widget, Qt::red);
    const QImage blue = detail::DrawWithTextIn(widget, Qt::blue);
    std::vector<int> distances(static_cast<std::size_t>(red.width()) * red.height());
    TextInk ink;
    for (int y = 0; y < red.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(red.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(blue.constScanLine(y));
        for (int x = 0; x < red.width(); ++x) {
            const int distance = std::abs(qRed(a[x]) - qRed(b[x])) +
                                 std::abs(qGreen(a[x]) - qGreen(b[x])) +
                                 std::abs(qBlue(a[x]) - qBlue(b[x]));
            distances[static_cast<std::size_t>(y) * red.width() + x] = distance;
            if (distance != 0) {
                ink.box = ink.box.united(QRect(x, y, 1, 1));
            }
        }
    }
    for (int y = ink.box.top(); y <= ink.box.bottom(); ++y) {
        for (int x = ink.box.left(); x <= ink.box.right(); ++x) {
            ink.weights.push_back(distances[static_cast<std::size_t>(y) * red.width() + x]);
        }
    }
    return ink;
}

} // namespace quantaro::test
