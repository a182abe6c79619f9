/*
 * Painting helpers for the program's own controls: bevelled frames, LED lamps, direction
 * triangles, and font sizing for a given height or box. `DrawBevel` draws one-pixel rings inward
 * using `InsetSides` and returns the area left inside the frame, where callers then paint their
 * content. Each drawing function saves and restores the painter, so pen, brush and antialiasing
 * changes stay local. Both font helpers never go below 6 pixels.
 */
#include "widgets/FramePaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace kt350 {

QRect InsetSides(const QRect &r, int width, const FrameSides &sides)
{
    // For example, r = (0,0,100,20) with width 2 and only left and top set gives x 2, y 2, w 98, h
    // 18.
    return r.adjusted(sides.left ? width : 0, sides.top ? width : 0, sides.right ? -width : 0,
                      sides.bottom ? -width : 0);
}

QRect DrawBevel(QPainter &p, const QRect &r, TBevelCut cut, int width, const FrameSides &sides,
                const QPalette &palette)
{
    if (cut == bvNone || width <= 0)
        return r;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    // Raised puts the light colour on top and left and the dark colour on bottom and right; sunken
    // swaps them.
    const QColor topLeft = cut == bvRaised ? light : dark;
    const QColor bottomRight = cut == bvRaised ? dark : light;
    p.save();
    p.setPen(Qt::NoPen);
    // Ring `i` is `r` inset by `i` on the chosen sides, so width 2 paints two nested one-pixel
    // lines on each side.
    for (int i = 0; i < width; ++i) {
        const QRect ring = InsetSides(r, i, sides);
        if (sides.top)
            p.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), topLeft);
        if (sides.left)
            p.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), topLeft);
        if (sides.bottom)
            p.fillRect(QRect(ring.left() + (sides.left ? 1 : 0), ring.bottom(), ring.width() - 1, 1), bottomRight);
        if (sides.right)
            p.fillRect(QRect(ring.right(), ring.top() + (sides.top ? 1 : 0), 1, ring.height() - 1), bottomRight);
    }
    p.restore();
    return InsetSides(r, width, sides);
}

void DrawLed(QPainter &p, const QRect &r, const QColor &color, TLedShape shape, TBevelCut ring,
             const QPalette &palette)
{
    // At 2 pixels or less there is no room for a ring and a body, so nothing is drawn.
    if (r.width() <= 2 || r.height() <= 2)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset keeps the antialiased outline inside `r`.
    const QRectF outer = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    // The ring is an eighth of the width but at least 1.5 px. For example, a 16 px LED has an
    // outer width of 15, giving 1.875, while an 8 px LED gives 7/8, which rises to 1.5.
    const qreal ringWidth = ring == bvNone ? 0.0 : std::max<qreal>(1.5, outer.width() / 8.0);
    const QRectF inner = outer.adjusted(ringWidth, ringWidth, -ringWidth, -ringWidth);
    if (ring != bvNone) {
        QLinearGradient g(outer.topLeft(), outer.bottomRight());
        const QColor light = palette.color(QPalette::Light);
        const QColor dark = palette.color(QPalette::Dark);
        g.setColorAt(0.0, ring == bvRaised ? light : dark);
        g.setColorAt(1.0, ring == bvRaised ? dark : light);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        if (shape == ledCircle)
            p.drawEllipse(outer);
        else
            p.drawRect(outer);
    }
    // body with a small highlight so a lit LED looks like a lamp
    QRadialGradient body(inner.center() - QPointF(inner.width() / 5, inner.height() / 5), inner.width() * 0.75);
    // The colour stops run lighter at the highlight, the plain colour at 0.45, and darker at the
    // rim. The centre is shifted a fifth of the body towards the top-left.
    body.setColorAt(0.0, color.lighter(160));
    body.setColorAt(0.45, color);
    body.setColorAt(1.0, color.darker(130));
    p.setPen(QPen(color.darker(200), 0.8));
    p.setBrush(body);
    if (shape == ledCircle)
        p.drawEllipse(inner);
    else
        p.drawRect(inner);
    p.restore();
}

void DrawTriangle(QPainter &p, const QRect &r, TOrientType direction, const QColor &color, bool solid)
{
    // The triangle's size is 60% of the rect's shorter side; for example, 20×10 gives 6. Below 2
    // nothing is drawn.
    const qreal side = std::min(r.width(), r.height()) * 0.6;
    if (side < 2)
        return;
    const QPointF c = QRectF(r).center();
    const qreal h = side / 2;
    QPolygonF poly;
    // The tip lies `h` from the centre in the pointing direction. The base lies 0.6·h behind the
    // centre and spans `h` to each side.
    switch (direction) {
    case orTop: poly << QPointF(c.x(), c.y() - h) << QPointF(c.x() + h, c.y() + h * 0.6) << QPointF(c.x() - h, c.y() + h * 0.6); break;
    case orBottom: poly << QPointF(c.x(), c.y() + h) << QPointF(c.x() - h, c.y() - h * 0.6) << QPointF(c.x() + h, c.y() - h * 0.6); break;
    case orLeft: poly << QPointF(c.x() - h, c.y()) << QPointF(c.x() + h * 0.6, c.y() - h) << QPointF(c.x() + h * 0.6, c.y() + h); break;
    case orRight: poly << QPointF(c.x() + h, c.y()) << QPointF(c.x() - h * 0.6, c.y() + h) << QPointF(c.x() - h * 0.6, c.y() - h); break;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(color, 1.2));
    p.setBrush(solid ? QBrush(color) : QBrush(Qt::NoBrush));
    p.drawPolygon(poly);
    p.restore();
}

QFont FitFontToHeight(QFont font, int height)
{
    // For example, with height 20 the pixel size starts at 20. If the line height then measures
    // 23, the size shrinks to 20·20/23 = 17.
    font.setPixelSize(std::max(6, height));
    // pixel size sets the em height; the line height is a little larger
    const int lineHeight = QFontMetrics(font).height();
    // At a height of 6 or less the size is already at the minimum, so no correction is made.
    if (lineHeight > height && height > 6)
        font.setPixelSize(std::max(6, height * height / lineHeight));
    return font;
}

QRect LedCaptionRect(const QRect &led)
{
    // The caption area is 70% of the LED's width and half its height, centred on the LED; a 20×20
    // LED gives 14×10.
    QRect r(0, 0, led.width() * 7 / 10, led.height() / 2);
    r.moveCenter(led.center());
    return r;
}

QFont FitFontToRect(QFont font, const QString &text, const QSize &size)
{
    // `pixelSize()` is -1 for a font sized in points, so the line height is used as the starting
    // size instead.
    int px = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    px = std::min(px, std::max(6, size.height()));
    // Shrinks one pixel at a time until the text's width and the line height both fit. At 6 it
    // stops even if the text still overflows.
    for (; px > 6; --px) {
        font.setPixelSize(px);
        const QFontMetrics fm(font);
        if (fm.horizontalAdvance(text) <= size.width() && fm.height() <= size.height())
            break;
    }
    font.setPixelSize(std::max(6, px));
    return font;
}

} // namespace kt350
