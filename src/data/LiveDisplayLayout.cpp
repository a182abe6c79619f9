/*
 * Layout arithmetic for the live display's value rows: rectangles in twentieths of the row, and a
 * stepping search for the largest font that fits.
 */
#include "data/LiveDisplayLayout.h"

namespace kt350 {

int ValueRowHeight(int middleHeight) { return 4 * middleHeight / 9; }

ValueRowRects ValueRowLayout(int w, int h)
{
    ValueRowRects r;
    if (w <= 80 || h <= 40)
        return r;
    r.laidOut = true;
    // Width 200 gives caption 10–40, value 50–160 and unit 170–200.
    const int top = h / 20;
    const int height = 18 * h / 20;
    r.caption = QRect(w / 20, top, 3 * w / 20, height);
    r.value = QRect(5 * w / 20, top, 11 * w / 20, height);
    r.unit = QRect(17 * w / 20, top, 3 * w / 20, height);
    return r;
}

int FitFontSize(const std::function<int(int size)> &textWidthAt, int controlWidth, int floor)
{
    int size = 84;
    while (textWidthAt(size) > controlWidth && size >= floor) {
        if (size > 60)
            size -= 4;
        else if (size > 40)
            size -= 2;
        else
            size -= 1;
    }
    return size;
}

} // namespace kt350
