#include "app/data/SavedGraph.h"

#include "widgets/WidgetColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kt350 {

namespace {

constexpr int kMargin = 6;

// Draws `text` at the left of `x` on the base line `y` and gives the x behind it.
int DrawText(QPainter &p, int x, int y, const QString &text, const QColor &colour)
{
    p.setPen(colour);
    p.drawText(x, y, text);
    return x + p.fontMetrics().horizontalAdvance(text);
}

} // namespace

QImage ComposeSavedGraph(const QImage &plot, const LiveDisplayLogic::GraphLegend &legend, const QFont &font)
{
    const QFontMetrics fm(font);
    const int line = fm.height();
    const int header = 2 * line + kMargin;
    // the positive channel's statistics move to a line of their own when the plot is narrow
    const bool statsOnOneLine = fm.horizontalAdvance(legend.negativeStatistics) + 3 * kMargin
                                    + fm.horizontalAdvance(legend.positiveStatistics) + 2 * kMargin
                                <= plot.width();
    const int footer = (statsOnOneLine ? 1 : 2) * line + kMargin;
    QImage image(plot.width(), plot.height() + header + footer, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    const QColor black(Qt::black);
    const QColor negative = ToQColor(legend.negativeColour, QPalette());
    const QColor positive = ToQColor(legend.positiveColour, QPalette());

    // series, each behind a swatch of its colour, then the unit
    const int base = kMargin / 2 + fm.ascent();
    const int swatch = std::max(6, fm.ascent() - 2);
    int x = kMargin;
    for (const auto &[name, colour] : {std::pair{legend.negative, negative}, std::pair{legend.positive, positive}}) {
        p.fillRect(x, base - swatch, 2 * swatch, swatch, colour);
        x = DrawText(p, x + 2 * swatch + 4, base, name, colour) + 3 * kMargin;
    }
    DrawText(p, x, base, QLatin1Char('[') + legend.unit + QLatin1Char(']'), black);
    DrawText(p, kMargin, base + line, legend.newest, black);

    p.drawImage(0, header, plot);

    const int statsBase = header + plot.height() + kMargin / 2 + fm.ascent();
    x = DrawText(p, kMargin, statsBase, legend.negativeStatistics, negative);
    if (statsOnOneLine)
        DrawText(p, x + 3 * kMargin, statsBase, legend.positiveStatistics, positive);
    else
        DrawText(p, kMargin, statsBase + line, legend.positiveStatistics, positive);
    return image;
}

} // namespace kt350
