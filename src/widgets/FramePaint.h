#pragma once

#include "widgets/WidgetTypes.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>

class QPainter;

namespace kt350 {

// Which sides of a rectangle get border and bevel.
struct FrameSides {
    bool left = true;
    bool top = true;
    bool right = true;
    bool bottom = true;
};

// Draws a 3D bevel of the given width inside r and returns the rectangle inside it.
QRect DrawBevel(QPainter &p, const QRect &r, TBevelCut cut, int width, const FrameSides &sides,
                const QPalette &palette);

// Shrinks r by width on the chosen sides.
QRect InsetSides(const QRect &r, int width, const FrameSides &sides);

// Draws an LED (lit colour already chosen by the caller) with its 3D ring.
void DrawLed(QPainter &p, const QRect &r, const QColor &color, TLedShape shape, TBevelCut ring,
             const QPalette &palette);

// A triangle pointing in the given direction, centred in r.
void DrawTriangle(QPainter &p, const QRect &r, TOrientType direction, const QColor &color, bool solid);

// The font scaled so that its line height is about `height` pixels (at least 6).
QFont FitFontToHeight(QFont font, int height);

// The largest font not above `font` whose text fits into the rectangle.
QFont FitFontToRect(QFont font, const QString &text, const QSize &size);
// The rectangle that a caption drawn on a round LED must keep within: centred in `led` and
// small enough that its corners stay inside the ellipse (70 % of the width, 50 % of the height).
QRect LedCaptionRect(const QRect &led);

} // namespace kt350
