/*
 * Checks the live graph's logic without a window. LiveDisplaySamples keeps the newest samples,
 * SampleFromReply turns a decoded measured-value reply into a sample, GraphScaleRow picks the
 * scale row, GraphMetrics maps a sample position and a value to pixels, and BuildGraphScene fills
 * a scene with axes, grid, texts and curves. FixedPitchMeasure gives 6 pixels per character and a
 * height of 10 pixels, which is where label offsets such as 18 and 5 come from.
 */
#include "LiveDisplayFakes.h"

#include "core/StatusTables.h"
#include "data/GraphGeometry.h"
#include "data/LiveDisplaySamples.h"

#include <gtest/gtest.h>

using namespace kt350;
using kt350::test::FixedPitchMeasure;

namespace {

// The arguments come in pairs of value and range for each channel, while TMesswert is initialised
// as negative value, positive value, negative range, positive range.
TMesswert Sample(int neg, int negRange, int pos, int posRange) { return {neg, pos, negRange, posRange, 0}; }

// spanY is only a start value here: BuildGraphScene writes spanY from the scale row, as shown by
// the empty graph's 5 becoming 1000.
GraphMetrics Metrics(int w, int h, int left, int bottom, double spanY)
{
    GraphMetrics m;
    m.width = w;
    m.height = h;
    m.marginLeft = left;
    m.marginBottom = bottom;
    m.spanX = 100;
    m.spanY = spanY;
    return m;
}

std::vector<QString> Texts(const GraphScene &s)
{
    std::vector<QString> out;
    for (const GraphText &t : s.texts)
        out.push_back(t.text);
    return out;
}

} // namespace

TEST(LiveDisplaySamples, KeepsTheNewestHundredOldestFirst)
{
    LiveDisplaySamples list;
    for (int i = 1; i <= 101; ++i) {
        list.Append(Sample(i, 7, 0, 7));
        ASSERT_LE(list.size(), kGraphSampleCount);
    }
    ASSERT_EQ(list.size(), 100);
    EXPECT_EQ(list.at(0).negMW, 2); // the first sample was dropped
    EXPECT_EQ(list.at(99).negMW, 101);
    list.Append(Sample(102, 7, 0, 7));
    EXPECT_EQ(list.at(0).negMW, 3);
    EXPECT_EQ(list.at(99).negMW, 102);

    // the newest sample is drawn at position 99
    GraphMetrics m = Metrics(400, 300, 30, 15, 5);
    const GraphScene scene = BuildGraphScene(m, list.samples(), DefaultRangeTable(), 1.0, FixedPitchMeasure());
    ASSERT_EQ(scene.curves.size(), 2u);
    ASSERT_EQ(scene.curves[0].points.size(), 100u);
    // Curve points are indexed by list position, so the newest point is at 99 however many samples
    // were dropped.
    EXPECT_EQ(scene.curves[0].points.back(), m.Map(99, 102));
    EXPECT_EQ(scene.curves[0].points.front(), m.Map(0, 3));
}

TEST(LiveDisplaySamples, SampleOnlyFromACompleteReplyWithRangesOfTheTable)
{
    // Fields count from 1, starting with the reply name. The negative channel's value and range
    // are fields 3 and 4, and the positive channel's are fields 6 and 7. A sample needs all four
    // as integers and both ranges inside the table, here 0 to 7.
    const struct {
        const char *reply;
        bool sample;
    } cases[] = {
        {"TMV;0;00012345;3;0;00000500;5;", true},
        {"TMV;0;00012345;0;0;00000500;7;", true},
        {"TMV;0;00012345;3;0;00000500;", false},   // field 7 missing
        {"TMV;0;00012345;3;0;00000500;x;", false}, // field 7 not an integer
        {"TMV;0;00012345;;0;00000500;5;", false},  // field 4 empty
        {"TMV;0;1a;3;0;00000500;5;", false},       // field 3 not an integer
        {"TMV;0;00012345;8;0;00000500;5;", false}, // range beyond the table
        {"TMV;0;00012345;3;0;00000500;-1;", false},
        {"TSA;0;00012345;3;0;00000500;5;", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SampleFromReply(DecodeMeasuredValueReply(QString::fromLatin1(c.reply))).has_value(), c.sample) << c.reply;

    const auto s = SampleFromReply(DecodeMeasuredValueReply(QStringLiteral("TMV;0;00012345;3;0;00000500;5;")));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->negMW, 12345);
    EXPECT_EQ(s->negMB, 3);
    EXPECT_EQ(s->posMW, 500);
    EXPECT_EQ(s->posMB, 5);
}

TEST(LiveDisplayGraph, ScaleIsTheLargestRangeUsedAtLeastTheSmallest)
{
    // A smaller row stands for a larger range (row 0 is labelled 40M, row 3 500k, row 7 1k). The
    // row is therefore the lowest range row of either channel over all samples, and 7 when there
    // are none. The last case gives 0 from ranges 6, 0 and 7.
    const struct {
        std::vector<TMesswert> samples;
        int row;
    } cases[] = {
        {{}, 7},
        {{Sample(1, 3, 1, 5), Sample(1, 5, 1, 5)}, 3},
        {{Sample(1, 5, 1, 5), Sample(1, 6, 1, 3)}, 3},
        {{Sample(1, 7, 1, 7)}, 7},
        {{Sample(1, 6, 1, 6), Sample(1, 0, 1, 7), Sample(1, 7, 1, 7)}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GraphScaleRow(c.samples), c.row) << c.samples.size();
}

TEST(LiveDisplayGraph, MapsPositionsAndValuesToPixelsAtTwoSizes)
{
    // The plot runs from 3 pixels right of the left margin to 20 pixels short of the right edge,
    // and from 3 pixels above the bottom margin to 20 pixels from the top. For example, on 400 ×
    // 300, x 50 maps to 33 + 50 · 347 / 100 = 206.5 and y 250 maps to 282 − 250 · 262 / 1000 =
    // 216.5, and both are rounded up.
    const struct {
        int w, h, left, bottom;
        double x, y;
        int px, py;
    } cases[] = {
        // 400 × 300, margins 30/15: plot from (33, 282) to (380, 20)
        {400, 300, 30, 15, 0, 0, 33, 282},
        {400, 300, 30, 15, 100, 1000, 380, 20},
        {400, 300, 30, 15, 50, 250, 207, 217}, // 206.5 and 216.5 round up
        {400, 300, 30, 15, 99, 800, 377, 72},
        // 800 × 600, margins 40/20: plot from (43, 577) to (780, 20)
        {800, 600, 40, 20, 0, 0, 43, 577},
        {800, 600, 40, 20, 100, 1000, 780, 20},
        {800, 600, 40, 20, 25, 500, 227, 299},
        // far beyond the scale: kept to a point outside the bitmap
        {800, 600, 40, 20, 99, 2147483647.0, 773, -1200},
        {800, 600, 40, 20, 99, -2147483647.0, 773, 1800},
    };
    for (const auto &c : cases) {
        const GraphMetrics m = Metrics(c.w, c.h, c.left, c.bottom, 1000);
        // The two extreme values end at −1200 and 1800, that is −2 and 3 times the bitmap height
        // of 600.
        EXPECT_EQ(m.Map(c.x, c.y), QPoint(c.px, c.py)) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
}

TEST(LiveDisplayGraph, MetricsFollowTheHeightAndTheMarginTexts)
{
    const GraphMetrics small = GraphMetricsFor(0, 0, FixedPitchMeasure());
    EXPECT_EQ(small.width, 1);
    EXPECT_EQ(small.height, 1);
    EXPECT_EQ(small.fontSize, 1);
    EXPECT_EQ(small.penWidth, 1);

    const GraphMetrics m = GraphMetricsFor(600, 500, FixedPitchMeasure());
    EXPECT_EQ(m.fontSize, 15); // 0.03 · 500
    EXPECT_EQ(m.penWidth, 2);  // 0.0045 · 500 = 2.25
    // The left margin is a text 24 pixels wide, four characters at 6 pixels, plus 5 and 1. The
    // bottom margin is the 10-pixel text height plus the same 5 and 1.
    EXPECT_EQ(m.marginLeft, 24 + 5 + 1);
    EXPECT_EQ(m.marginBottom, 10 + 5 + 1);
}

TEST(LiveDisplayGraph, EmptyGraphHasAxesTheOneKGridAndNoCurve)
{
    GraphMetrics m = Metrics(400, 300, 30, 15, 5);
    const GraphScene s = BuildGraphScene(m, {}, DefaultRangeTable(), 1.0, FixedPitchMeasure());
    // With no samples the scale stays at row 7. Its top value of 1000 becomes spanY and the "1k"
    // label, so the grid lies at 200, 400, 600 and 800, and the texts come as the top label, then
    // the grid labels upwards, then "0s".
    EXPECT_EQ(s.scaleRow, 7);
    EXPECT_EQ(m.spanX, 100);
    EXPECT_EQ(m.spanY, 1000);
    EXPECT_EQ(s.background, colors::White);
    EXPECT_TRUE(s.curves.empty());
    const std::vector<QString> expected = {"1k", "200", "400", "600", "800", "0s"};
    EXPECT_EQ(Texts(s), expected);
    ASSERT_EQ(s.grid.size(), 4u);
    for (size_t j = 0; j < 4; ++j) {
        const int y = m.Map(0, 200.0 * static_cast<double>(j + 1)).y();
        EXPECT_EQ(s.grid[j].from, QPoint(33, y));
        EXPECT_EQ(s.grid[j].to, QPoint(380, y));
        EXPECT_EQ(s.grid[j].colour, colors::Silver);
        // label ends 5 pixels left of the axis, centred on the line
        const GraphText &label = s.texts[j + 1];
        // The x value is the axis at 33 less a gap of 5 and 18 pixels for three characters. The y
        // value is half the 10-pixel text height above the grid line.
        EXPECT_EQ(label.topLeft, QPoint(33 - 5 - 18, y - 5));
    }
    EXPECT_EQ(s.texts[0].topLeft, QPoint(33 - 5 - 12, 20 - 5)); // "1k" at the top of the axis
    ASSERT_EQ(s.axes.size(), 2u);
    EXPECT_EQ(s.axes[0].from, QPoint(33, 20));
    EXPECT_EQ(s.axes[0].to, QPoint(33, 282));
    EXPECT_EQ(s.axes[1].to, QPoint(380, 282));
    EXPECT_EQ(s.axes[0].colour, colors::Black);
}

TEST(LiveDisplayGraph, GridLinesFallOnTheLabelledValues)
{
    GraphMetrics m = Metrics(800, 600, 40, 20, 5);
    const GraphScene s = BuildGraphScene(m, {Sample(12000000, 0, 5, 7)}, DefaultRangeTable(), 1.0, FixedPitchMeasure());
    // One negative sample of 12,000,000 in row 0 puts the top of the scale at 40M. That leaves
    // only three grid lines, at 10M, 20M and 30M, and the grid labels follow "40M" upwards, so
    // texts[3] is "30M".
    EXPECT_EQ(s.scaleRow, 0);
    ASSERT_EQ(s.grid.size(), 3u);
    EXPECT_EQ(s.grid[0].from.y(), m.Map(0, 10000000).y());
    EXPECT_EQ(s.grid[1].from.y(), m.Map(0, 20000000).y());
    EXPECT_EQ(s.grid[2].from.y(), m.Map(0, 30000000).y());
    EXPECT_EQ(s.texts[0].text, QStringLiteral("40M"));
    EXPECT_EQ(s.texts[3].text, QStringLiteral("30M"));
}

TEST(LiveDisplayGraph, TimeLabelsEveryTwentyPositionsFromTheNewest)
{
    const struct {
        int count;
        double interval;
        std::vector<int> positions;
        std::vector<QString> texts;
    } cases[] = {
        {45, 1.0, {45, 25, 5}, {"0s", "-20s", "-40s"}},
        {45, 0.5, {45, 25, 5}, {"0s", "-10s", "-20s"}},
        {100, 2.0, {100, 80, 60, 40, 20, 0}, {"0s", "-40s", "-80s", "-120s", "-160s", "-200s"}},
        {19, 1.0, {19}, {"0s"}},
    };
    // Labels stand at positions count, count − 20 and so on, down to no less than 0. Each label
    // reads the number of positions back from count times the interval, in seconds: with 45
    // samples at 0.5 s, the label at 25 reads −20 · 0.5 = −10s.
    for (const auto &c : cases) {
        std::vector<TMesswert> samples(static_cast<size_t>(c.count), Sample(10, 7, 20, 7));
        GraphMetrics m = Metrics(400, 300, 30, 15, 5);
        const GraphScene s = BuildGraphScene(m, samples, DefaultRangeTable(), c.interval, FixedPitchMeasure());
        std::vector<GraphText> labels(s.texts.begin() + 5, s.texts.end()); // after "1k" and the four grid labels
        ASSERT_EQ(labels.size(), c.texts.size()) << c.count;
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].text, c.texts[i]);
            const int centre = m.Map(c.positions[i], 0).x();
            // Each label is centred on its position, shifted left by half of 6 pixels per
            // character, and starts 5 pixels below the x axis at 282.
            EXPECT_EQ(labels[i].topLeft, QPoint(centre - 6 * static_cast<int>(c.texts[i].size()) / 2, 282 + 5));
        }
    }
}

TEST(LiveDisplayGraph, CurvesNegativeBlueThenPositiveRed)
{
    GraphMetrics m = Metrics(400, 300, 30, 15, 5);
    const GraphScene s = BuildGraphScene(m, {Sample(100, 7, 900, 7), Sample(300, 7, 700, 7)}, DefaultRangeTable(), 1.0,
                                         FixedPitchMeasure());
    ASSERT_EQ(s.curves.size(), 2u);
    // The negative channel comes first in blue and the positive channel second in red, with one
    // point per sample at its list position.
    EXPECT_EQ(s.curves[0].colour, colors::Blue);
    EXPECT_EQ(s.curves[1].colour, colors::Red);
    EXPECT_EQ(s.curves[0].points, (std::vector<QPoint>{m.Map(0, 100), m.Map(1, 300)}));
    EXPECT_EQ(s.curves[1].points, (std::vector<QPoint>{m.Map(0, 900), m.Map(1, 700)}));
}

TEST(LiveDisplaySamples, StatisticsOverTheKeptSamples)
{
    EXPECT_FALSE(NegativeStatistics({}).valid);
    const std::vector<TMesswert> samples = {Sample(100, 7, 5, 7), Sample(400, 7, 7, 7), Sample(250, 7, 6, 7)};
    const ChannelStatistics neg = NegativeStatistics(samples);
    EXPECT_TRUE(neg.valid);
    EXPECT_EQ(neg.minimum, 100);
    EXPECT_EQ(neg.maximum, 400);
    EXPECT_DOUBLE_EQ(neg.mean, 250);
    const ChannelStatistics pos = PositiveStatistics(samples);
    EXPECT_EQ(pos.minimum, 5);
    EXPECT_EQ(pos.maximum, 7);
    EXPECT_DOUBLE_EQ(pos.mean, 6);
    // sums beyond 32 bits stay exact
    const std::vector<TMesswert> large(100, Sample(40000000, 0, 40000000, 0));
    // 100 samples of 40,000,000 add up to 4,000,000,000, which is above the largest signed 32-bit
    // int, 2,147,483,647.
    EXPECT_DOUBLE_EQ(NegativeStatistics(large).mean, 40000000);
}
