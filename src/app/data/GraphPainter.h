#pragma once

#include "data/GraphGeometry.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

namespace kt350 {

// The graph font at a size in points (drawn at 96 dots per inch, so the bitmap does not
// depend on the screen).
QFont GraphFont(const QFont &base, int pointSize);

// Measures texts in a graph font.
class FontGraphMeasure final : public GraphTextMeasure {
public:
    explicit FontGraphMeasure(const QFont &font) : metrics_(font) {}
    int textWidth(const QString &text) const override { return metrics_.horizontalAdvance(text); }
    int textHeight(const QString &) const override { return metrics_.height(); }

private:
    QFontMetrics metrics_;
};

// Draws a laid-out graph into a new bitmap of its size, with texts in `baseFont`'s family.
QImage RenderGraph(const GraphScene &scene, const QFont &baseFont);

} // namespace kt350
