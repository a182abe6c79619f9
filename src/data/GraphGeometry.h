#pragma once

#include "core/Color.h"
#include "core/Records.h"
#include "data/LiveDisplaySamples.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

namespace kt350 {

// The colours of the negative and the positive curve.
constexpr TColor kNegativeCurveColour = colors::Blue;
constexpr TColor kPositiveCurveColour = colors::Red;

// Text sizes in the graph's current font; the window measures with its font metrics, tests
// with a fixed-pitch stand-in.
class GraphTextMeasure {
public:
    virtual ~GraphTextMeasure() = default;
    virtual int textWidth(const QString &text) const = 0;
    virtual int textHeight(const QString &text) const = 0;
};

// Size and margins of the graph bitmap and the spans of its axes.
struct GraphMetrics {
    int width = 1;         // W, at least 1
    int height = 1;        // H, at least 1
    int marginLeft = 5;    // mL
    int marginBottom = 5;  // mB
    double spanX = 5.0;    // sample positions across the plot (100 once drawn)
    double spanY = 5.0;    // full scale of the chosen range
    int fontSize = 1;      // points
    int penWidth = 1;

    // Pixel of sample position x (0…spanX) and value y (0…spanY). The plot ends 20 pixels
    // before the right and top edges.
    QPoint Map(double x, double y) const;
};

// Font size and pen width for a bitmap of height H.
int GraphFontSize(int height);
int GraphPenWidth(int height);
// Metrics for a bitmap of W × H; `measure` must measure in the font of GraphFontSize(H).
GraphMetrics GraphMetricsFor(int width, int height, const GraphTextMeasure &measure);

struct GraphLine {
    QPoint from;
    QPoint to;
    TColor colour = colors::Black;
};
struct GraphText {
    QPoint topLeft;
    QString text;
    TColor colour = colors::Black;
};
struct GraphCurve {
    std::vector<QPoint> points; // first a move, then a line to each further point
    TColor colour = colors::Black;
};

// Everything the painter draws, in this order: background, grid lines, texts, axes, curves.
struct GraphScene {
    QSize size;
    int penWidth = 1;
    int fontSize = 1;
    TColor background = colors::White;
    int scaleRow = kRangeCount - 1;
    std::vector<GraphLine> grid;
    std::vector<GraphText> texts;
    std::vector<GraphLine> axes;
    std::vector<GraphCurve> curves;
};

// The time axis puts its first label on the position right of the newest sample ("0s"), then
// one every 20 positions towards the oldest: the label counter starts as if 20 positions had
// passed.
constexpr int kTimeLabelEvery = 20;
constexpr int kTimeLabelCounterStart = kTimeLabelEvery;

// Lays out the graph of the samples: scale from the largest range used, range label and grid
// with its labels, time labels every 20 positions at `intervalSeconds` per position, axes, and
// the negative (blue) and positive (red) curves. Sets the spans of `metrics`.
GraphScene BuildGraphScene(GraphMetrics &metrics, const std::vector<TMesswert> &samples,
                           const std::array<TMessbereich, 8> &ranges, double intervalSeconds,
                           const GraphTextMeasure &measure);

} // namespace kt350
