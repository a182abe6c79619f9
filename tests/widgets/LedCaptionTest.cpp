#include "widgets/FramePaint.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>

namespace kt350 {
namespace {

bool InsideEllipse(const QRect &ellipse, QPointF p)
{
    const double a = ellipse.width() / 2.0, b = ellipse.height() / 2.0;
    const QPointF c = QRectF(ellipse).center();
    const double x = (p.x() - c.x()) / a, y = (p.y() - c.y()) / b;
    return x * x + y * y <= 1.0 + 1e-9;
}

// A caption drawn on a round LED ("OK" on the LED button) stays on the LED: the rectangle it
// is fitted into lies inside the LED's ellipse, and the fitted text inside that rectangle.
TEST(LedCaption, StaysOnTheRoundLed)
{
    for (const QRect led : {QRect(0, 0, 22, 22), QRect(3, 5, 40, 40), QRect(0, 0, 60, 30)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(led.width()).arg(led.height()).toStdString());
        const QRect area = LedCaptionRect(led);
        for (QPointF corner : {QPointF(area.topLeft()), QPointF(area.topRight()) + QPointF(1, 0),
                               QPointF(area.bottomLeft()) + QPointF(0, 1), QPointF(area.bottomRight()) + QPointF(1, 1)})
            EXPECT_TRUE(InsideEllipse(led, corner)) << corner.x() << "," << corner.y();
        for (const char *caption : {"OK", "Ein", "Aus"}) {
            const QFont f = FitFontToRect(FitFontToHeight(QFont(QStringLiteral("Arial")), area.height()),
                                          QString::fromLatin1(caption), area.size());
            EXPECT_LE(QFontMetrics(f).horizontalAdvance(QString::fromLatin1(caption)), area.width()) << caption;
        }
    }
}

} // namespace
} // namespace kt350
