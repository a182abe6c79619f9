/*
 * Turns the live display's samples into a scene the painter can draw. GraphMetricsFor sizes the
 * margins from the measured font. BuildGraphScene then sets the axis spans on the metrics and
 * fills in grid lines, labels, axes and curves, every one placed through GraphMetrics::Map. The
 * metrics are passed by reference because the spans set here are what later Map calls rely on.
 */
#include "data/GraphGeometry.h"

#include "core/Format.h"

#include <algorithm>
#include <cmath>

namespace kt350 {

namespace {

int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }

constexpr TColor kGridColour = colors::Silver;
constexpr TColor kAxisColour = colors::Black;
constexpr TColor kTextColour = colors::Black;
constexpr int kLabelGap = 5; // pixels between a label and its axis

// A text that ends kLabelGap pixels left of the value axis, centred vertically on pixel y.
GraphText ValueAxisLabel(const GraphMetrics &m, const GraphTextMeasure &measure, const QString &text, int y)
{
    const int axisX = m.Map(0, 0).x();
    // The text's own width is subtracted so it ends kLabelGap pixels before the axis, and half its
    // height so it centres on y.
    return {QPoint(axisX - kLabelGap - measure.textWidth(text), y - measure.textHeight(text) / 2), text, kTextColour};
}

GraphCurve Curve(const GraphMetrics &m, const std::vector<TMesswert> &samples, int TMesswert::*field, TColor colour)
{
    GraphCurve c;
    c.colour = colour;
    c.points.reserve(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        c.points.push_back(m.Map(static_cast<double>(i), samples[i].*field));
    return c;
}

} // namespace

QPoint GraphMetrics::Map(double x, double y) const
{
    // The origin sits 3 pixels inside both margins. Example: width 400 and marginLeft 37 give left
    // 40, and x = spanX lands at 380.
    const double left = marginLeft + 3;
    const double bottom = height - marginBottom - 3;
    // A zero span would divide by zero, so 1 is used instead.
    const double sx = spanX != 0 ? spanX : 1.0;
    const double sy = spanY != 0 ? spanY : 1.0;
    // A value far beyond the scale (a garbled reply) stays a drawable point outside the bitmap.
    const double px = std::clamp(left + (width - 20 - left) * x / sx, -2.0 * width, 3.0 * width);
    const double py = std::clamp(bottom - (height - marginBottom - 23) * y / sy, -2.0 * height, 3.0 * height);
    return QPoint(RoundToInt(px), RoundToInt(py));
}

int GraphFontSize(int height) { return std::max(1, RoundToInt(0.03 * height)); }

int GraphPenWidth(int height) { return std::max(1, RoundToInt(0.0045 * height)); }

GraphMetrics GraphMetricsFor(int width, int height, const GraphTextMeasure &measure)
{
    GraphMetrics m;
    m.width = std::max(1, width);
    m.height = std::max(1, height);
    m.fontSize = GraphFontSize(m.height);
    m.penWidth = GraphPenWidth(m.height);
    // The left margin fits the text "500k" plus a 5-pixel gap and half the pen, so a wide axis
    // line does not cover the labels.
    const int halfPen = RoundToInt(m.penWidth / 2.0);
    m.marginLeft = measure.textWidth(QStringLiteral("500k")) + 5 + halfPen;
    m.marginBottom = measure.textHeight(QStringLiteral("0")) + 5 + halfPen;
    return m;
}

GraphScene BuildGraphScene(GraphMetrics &m, const std::vector<TMesswert> &samples,
                           const std::array<TMessbereich, 8> &ranges, double intervalSeconds,
                           const GraphTextMeasure &measure)
{
    GraphScene scene;
    scene.size = QSize(m.width, m.height);
    scene.penWidth = m.penWidth;
    scene.fontSize = m.fontSize;
    scene.scaleRow = GraphScaleRow(samples);
    const TMessbereich &range = ranges[static_cast<size_t>(scene.scaleRow)];
    m.spanX = kGraphSampleCount;
    m.spanY = range.iMaxIon;

    scene.texts.push_back(ValueAxisLabel(m, measure, range.sLabel, m.Map(0, range.iMaxIon).y()));

    const qint64 labels = range.aGridLabels.size();
    for (qint64 j = 1; j <= labels; ++j) {
        // The grid splits full scale into labels + 1 equal steps; iMaxIon 1000 with 4 labels gives
        // lines at 200, 400, 600 and 800. The product is formed in 64 bits so it cannot overflow
        // int.
        const double v = static_cast<double>(static_cast<qint64>(range.iMaxIon) * j) / static_cast<double>(labels + 1);
        scene.grid.push_back({m.Map(0, v), m.Map(kGraphSampleCount, v), kGridColour});
        scene.texts.push_back(ValueAxisLabel(m, measure, range.aGridLabels.at(j - 1), m.Map(0, v).y()));
    }

    const int zeroLine = m.Map(0, 0).y();
    double t = 0;
    int counter = kTimeLabelCounterStart;
    // Walks positions from samples.size() down to 0 while the time falls by one interval per step.
    // Because the counter starts full, the first position gets "0s". Example: 100 samples at 1 s
    // put labels at positions 100, 80, …, 0 reading 0s, -20s, …, -100s.
    for (int p = static_cast<int>(samples.size()); p >= 0; --p) {
        if (counter >= kTimeLabelEvery) {
            const QString text = Format(QStringLiteral("%.0fs"), {t}, PointFormatSettings());
            scene.texts.push_back({QPoint(m.Map(p, 0).x() - measure.textWidth(text) / 2, zeroLine + kLabelGap), text, kTextColour});
            counter = 0;
        }
        ++counter;
        t -= intervalSeconds;
    }

    scene.axes.push_back({m.Map(0, range.iMaxIon), m.Map(0, 0), kAxisColour});
    scene.axes.push_back({m.Map(0, 0), m.Map(kGraphSampleCount, 0), kAxisColour});

    // With no samples the scene still holds the scale, grid, labels and axes, only without curves.
    if (!samples.empty()) {
        scene.curves.push_back(Curve(m, samples, &TMesswert::negMW, kNegativeCurveColour));
        scene.curves.push_back(Curve(m, samples, &TMesswert::posMW, kPositiveCurveColour));
    }
    return scene;
}

} // namespace kt350
