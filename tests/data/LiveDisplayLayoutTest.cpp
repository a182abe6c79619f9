/*
 * Checks the layout of the value rows: ValueRowHeight, ValueRowLayout, which splits a row into
 * caption, figure and unit rectangles, and FitFontSize, which lowers a font size until the
 * measured width fits.
 */
#include "data/LiveDisplayLayout.h"

#include <gtest/gtest.h>

using namespace kt350;

TEST(LiveDisplayLayout, ValueRowsSplitIntoCaptionFigureAndUnit)
{
    EXPECT_EQ(ValueRowHeight(450), 200);
    EXPECT_EQ(ValueRowHeight(100), 44);

    // At 400 × 200 the side and top margins are 20 and 10, a twentieth of the width and of the
    // height. A row only 80 wide or only 40 high is not laid out at all.
    const ValueRowRects r = ValueRowLayout(400, 200);
    ASSERT_TRUE(r.laidOut);
    EXPECT_EQ(r.caption, QRect(20, 10, 60, 180));
    EXPECT_EQ(r.value, QRect(100, 10, 220, 180));
    EXPECT_EQ(r.unit, QRect(340, 10, 60, 180));

    const ValueRowRects odd = ValueRowLayout(99, 59); // integer arithmetic
    ASSERT_TRUE(odd.laidOut);
    EXPECT_EQ(odd.caption, QRect(4, 2, 14, 53));
    EXPECT_EQ(odd.value, QRect(24, 2, 54, 53));
    EXPECT_EQ(odd.unit, QRect(84, 2, 14, 53));

    EXPECT_FALSE(ValueRowLayout(80, 200).laidOut);
    EXPECT_FALSE(ValueRowLayout(400, 40).laidOut);
}

TEST(LiveDisplayLayout, FontShrinksInCoarseThenFineSteps)
{
    const struct {
        int pixelsPerSize; // the text is this many pixels wide per point of font size
        int width;
        int size;
        int sizeFloor5; // with the floor lowered to 5
    } cases[] = {
        {2, 200, 84, 84}, // fits at once
        {3, 200, 64, 64}, // 84 80 76 72 68 64: 192 fits
        {4, 200, 50, 50}, // … 60 58 … 50
        {5, 200, 40, 40}, // … 42 40
        {7, 200, 28, 28}, // … 40 39 … 28
        {25, 200, 9, 8},  // fits at 8 only
        {50, 200, 9, 4},  // never fits: stops below the floor
    };
    // Sizes start at 84 and fall by 4 while above 60, by 2 while above 40, and then by 1, until
    // the width no longer exceeds the limit; 64 · 3 = 192 fits where 68 · 3 = 204 does not. The
    // default result of 9 in the last two rows does not fit (9 · 25 = 225), so the size returned
    // is not always one that fits.
    for (const auto &c : cases) {
        std::vector<int> tried;
        const int size = FitFontSize(
            [&](int s) {
                tried.push_back(s);
                return s * c.pixelsPerSize;
            },
            c.width);
        EXPECT_EQ(size, c.size) << c.pixelsPerSize;
        EXPECT_EQ(FitFontSize([&](int s) { return s * c.pixelsPerSize; }, c.width, 5), c.sizeFloor5) << c.pixelsPerSize;
        for (size_t i = 1; i < tried.size(); ++i) {
            const int step = tried[i - 1] - tried[i];
            EXPECT_EQ(step, tried[i - 1] > 60 ? 4 : tried[i - 1] > 40 ? 2 : 1) << tried[i - 1];
        }
    }
}
