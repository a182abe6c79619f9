/*
 * Checks a window layout read from the settings against the current screen, field by field. Each
 * out-of-range field is replaced on its own, and the other fields are kept.
 */
#include "core/WindowPlacement.h"

#include <algorithm>

namespace kt350 {

TClientPos CheckedChildLayout(const TClientPos &stored, const TClientPos &fallback, int screenWidth, int screenHeight,
                              int minTop)
{
    TClientPos p = stored;
    if (p.WinPosTop < 0 || p.WinPosTop > screenHeight / 2)
        p.WinPosTop = fallback.WinPosTop;
    // Applied after the fallback, so a fallback top below minTop is raised as well.
    p.WinPosTop = std::max(p.WinPosTop, minTop);
    if (p.WinPosLeft < 0 || p.WinPosLeft > screenWidth - 20)
        p.WinPosLeft = fallback.WinPosLeft;
    if (p.WinHeight < 50 || p.WinHeight > screenHeight)
        p.WinHeight = fallback.WinHeight;
    if (p.WinWidth < 50 || p.WinWidth > screenWidth)
        p.WinWidth = fallback.WinWidth;
    return p;
}

TClientPos CheckedMainLayout(const TClientPos &stored, int screenWidth, int screenHeight, int minTop)
{
    TClientPos p = stored;
    if (p.WinPosTop < 0 || p.WinPosTop > screenHeight / 2)
        p.WinPosTop = 8;
    // raised before the height is taken from it, so that a height filling the screen ends at
    // its bottom
    p.WinPosTop = std::max(p.WinPosTop, minTop);
    if (p.WinPosLeft < 0 || p.WinPosLeft > screenWidth / 2)
        p.WinPosLeft = 8;
    // On a 1080-pixel screen, with the top raised to 30, a stored height of 0 becomes 1050.
    if (p.WinHeight <= 99 || p.WinHeight > screenHeight)
        p.WinHeight = screenHeight - p.WinPosTop;
    // With left 8 on a 1920-pixel screen, a bad width becomes 1912, reaching the right edge.
    if (p.WinWidth <= 99 || p.WinWidth > screenWidth)
        p.WinWidth = screenWidth - p.WinPosLeft;
    return p;
}

} // namespace kt350
