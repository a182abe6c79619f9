/*
 * Checks how stored window layouts are corrected against a 1920 × 1080 screen. CheckedChildLayout
 * puts a given default in place of values out of range, and CheckedMainLayout corrects the main
 * window's values. Both take an optional title-bar height, and the top is raised to it when it
 * lies above.
 */
#include "core/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace kt350;

// The last two cases sit one pixel past and exactly on the upper bounds (top 541/540, left
// 1901/1900, width 1921/1920, height 1081/1080), so only the case on the bounds is kept. The
// second case shows that negative positions and sizes of 49 fall back too.
TEST(WindowPlacement, OutOfRangeValuesFallBack)
{
    const TClientPos def{0, 0, 1, 16, 600, 500, false, false};
    struct Case {
        TClientPos stored;
        int top, left, width, height;
    } cases[] = {
        {{0, 0, 100, 200, 300, 400, false, false}, 100, 200, 300, 400},
        {{0, 0, -1, -5, 49, 49, false, false}, 1, 16, 600, 500},
        {{0, 0, 541, 1901, 1921, 1081, false, false}, 1, 16, 600, 500},
        {{0, 0, 540, 1900, 1920, 1080, false, false}, 540, 1900, 1920, 1080},
    };
    for (const auto &c : cases) {
        const TClientPos p = CheckedChildLayout(c.stored, def, 1920, 1080);
        EXPECT_EQ(p.WinPosTop, c.top);
        EXPECT_EQ(p.WinPosLeft, c.left);
        EXPECT_EQ(p.WinWidth, c.width);
        EXPECT_EQ(p.WinHeight, c.height);
    }
}

TEST(WindowPlacement, ChildTopLeavesRoomForTheTitleBar)
{
    const TClientPos def{0, 0, 0, 16, 600, 500, false, false};
    EXPECT_EQ(CheckedChildLayout({0, 0, 0, 100, 300, 400, false, false}, def, 1920, 1080, 24).WinPosTop, 24);
    EXPECT_EQ(CheckedChildLayout({0, 0, -10, 100, 300, 400, false, false}, def, 1920, 1080, 24).WinPosTop, 24)
        << "the fallback too";
    EXPECT_EQ(CheckedChildLayout({0, 0, 300, 100, 300, 400, false, false}, def, 1920, 1080, 24).WinPosTop, 300);
}

TEST(WindowPlacement, MainWindowCorrections)
{
    // Top 2000 on a 1080-pixel screen places the window at 8, and a size too small fills the screen.
    const TClientPos p = CheckedMainLayout({0, 0, 2000, 100, 50, 728, false, false}, 1920, 1080);
    EXPECT_EQ(p.WinPosTop, 8);
    EXPECT_EQ(p.WinPosLeft, 100);
    // Width 50 is too small and becomes 1820, the screen width less the left of 100.
    EXPECT_EQ(p.WinWidth, 1820);
    EXPECT_EQ(p.WinHeight, 728);
    const TClientPos q = CheckedMainLayout({0, 0, 0, 0, 1000, 99, false, false}, 1920, 1080);
    EXPECT_EQ(q.WinHeight, 1080);
    EXPECT_EQ(q.WinWidth, 1000);
    // the top raised to the title bar's height before a filling height is taken from it
    const TClientPos r = CheckedMainLayout({0, 0, 2000, 100, 50, 1100, false, false}, 1920, 1080, 24);
    EXPECT_EQ(r.WinPosTop, 24);
    // With the top at 24, height 1100 is cut to 1080 − 24 = 1056.
    EXPECT_EQ(r.WinPosTop + r.WinHeight, 1080);
    const TClientPos t = CheckedMainLayout({0, 0, 300, 100, 500, 600, false, false}, 1920, 1080, 24);
    EXPECT_EQ(t.WinPosTop, 300) << "a top below the title bar stays";
    EXPECT_EQ(t.WinHeight, 600);
}
