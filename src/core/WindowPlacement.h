#pragma once

#include "core/Para.h"

namespace kt350 {

// A child window's stored layout with every value that is out of range for the screen
// replaced by the same value of its default layout: top below 0 or above half the screen
// height, left below 0 or beyond the screen width − 20, height or width below 50 or beyond
// the screen. The top is then raised to `minTop` (room for a title bar above the client area).
TClientPos CheckedChildLayout(const TClientPos &stored, const TClientPos &fallback, int screenWidth, int screenHeight,
                              int minTop = 0);

// The main window's layout: top and left become 8 when negative or beyond half the screen, and
// the top is then raised to `minTop` (room for the window manager's title bar above the client
// area); height and width fill the screen from there when 99 or less or larger than the screen.
TClientPos CheckedMainLayout(const TClientPos &stored, int screenWidth, int screenHeight, int minTop = 0);

} // namespace kt350
