#pragma once

#include <QRect>
#include <QString>

#include <functional>

namespace kt350 {

// Height of each value row: 4/9 of the middle panel.
int ValueRowHeight(int middleHeight);

// Caption, value and unit of one value row of Wp × Hp pixels; laid out only when Wp > 80 and
// Hp > 40 (otherwise `laidOut` is false and the controls keep their places).
struct ValueRowRects {
    bool laidOut = false;
    QRect caption;
    QRect value;
    QRect unit;
};
ValueRowRects ValueRowLayout(int width, int height);

// Largest font size for a text in a control `controlWidth` pixels wide: from 84 down, by 4
// above 60, by 2 above 40, else by 1, while the text is wider than the control and the size
// is not below `floor` (so the result may be one below it). `textWidthAt(size)` measures the
// text at a size.
constexpr int kFontFitFloor = 10;
int FitFontSize(const std::function<int(int size)> &textWidthAt, int controlWidth, int floor = kFontFitFloor);

// The text the value label is fitted to, so that every value of eight digits fits.
inline QString ValueFitText() { return QStringLiteral(" 40000000"); }

} // namespace kt350
