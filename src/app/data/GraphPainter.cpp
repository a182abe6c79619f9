/*
 * Draws a laid-out GraphScene into an RGB32 bitmap in a fixed order: background fill, grid, texts,
 * axes, then curves. Only the curves are antialiased. GraphFont turns point sizes into pixel sizes
 * at 96 dots per inch, so the bitmap does not depend on the screen.
 */
#include "app/data/GraphPainter.h"

#include "widgets/WidgetColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>

namespace kt350 {

namespace {

// A default palette makes system colours resolve through the application's palette.
QColor Colour(TColor c) { return ToQColor(c, QPalette()); }

void DrawLines(QPainter &p, const std::vector<GraphLine> &lines, int penWidth)
{
    for (const GraphLine &l : lines) {
        p.setPen(QPen(Colour(l.colour), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(l.from, l.to);
    }
}

} // namespace

QFont GraphFont(const QFont &base, int pointSize)
{
    QFont f = base;
    // Example: 9 points gives 9 × 96 / 72 = 12 pixels, 8 points gives 10.67, rounded to 11; a size
    // of 0 still yields 1 pixel.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))));
    return f;
}

QImage RenderGraph(const GraphScene &scene, const QFont &baseFont)
{
    // An empty scene size is raised to 1×1, so the image is never null.
    QImage image(scene.size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Colour(scene.background));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // grid and axes sharp on their pixels, the curves smooth
    DrawLines(p, scene.grid, scene.penWidth);

    const QFont font = GraphFont(baseFont, scene.fontSize);
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (const GraphText &t : scene.texts) {
        p.setPen(Colour(t.colour));
        // Texts are placed by their top-left corner; adding the ascent moves the point to the base
        // line that drawText expects.
        p.drawText(t.topLeft + QPoint(0, metrics.ascent()), t.text);
    }

    // Axes come after the texts, so they are drawn over any text that overlaps them.
    DrawLines(p, scene.axes, scene.penWidth);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const GraphCurve &c : scene.curves) {
        // A curve needs at least two points to form a line; shorter ones are skipped.
        if (c.points.size() < 2)
            continue;
        QPainterPath path(c.points.front());
        for (size_t i = 1; i < c.points.size(); ++i)
            path.lineTo(c.points[i]);
        p.setPen(QPen(Colour(c.colour), scene.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    return image;
}

} // namespace kt350
