/*
 * Draws two small icons into transparent square pixmaps with antialiasing. Every coordinate is a
 * fraction of the side length s, so any size scales the same way.
 */
#include "app/settings/SystemConfigPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kt350 {

QPixmap ErrorDirectionPicture(int direction, int size)
{
    // Any value other than 0 or 1 yields a null pixmap, which callers can test with isNull.
    if (direction != 0 && direction != 1)
        return {};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const bool came = direction == 1;
    const qreal s = size;
    // An arrow: head and shaft, pointing up for a fault that came, down for one that went.
    QPolygonF arrow{QPointF(0.5 * s, 0.06 * s), QPointF(0.92 * s, 0.5 * s), QPointF(0.66 * s, 0.5 * s),
                    QPointF(0.66 * s, 0.94 * s), QPointF(0.34 * s, 0.94 * s), QPointF(0.34 * s, 0.5 * s),
                    QPointF(0.08 * s, 0.5 * s)};
    // For a fault that went, the arrow is mirrored top to bottom by y = s - y. At size 16 the tip
    // moves from y 0.96 to 15.04.
    if (!came)
        for (QPointF &point : arrow)
            point.setY(s - point.y());
    const QColor fill = came ? QColor(220, 30, 30) : QColor(0, 150, 0);
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    p.drawPolygon(arrow);
    return pixmap;
}

QPixmap BaudWarningPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QPolygonF triangle{QPointF(0.5 * s, 0.05 * s), QPointF(0.96 * s, 0.92 * s), QPointF(0.04 * s, 0.92 * s)};
    // The outline width is s/20 but never below 1: 1.6 at the default size of 32, and 1 at size
    // 16, where 0.8 is raised to 1.
    p.setPen(QPen(QColor(90, 70, 0), qMax(1.0, s / 20)));
    p.setBrush(QColor(255, 214, 0));
    p.drawPolygon(triangle);
    // The exclamation mark.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(0.45 * s, 0.3 * s, 0.1 * s, 0.36 * s), 0.04 * s, 0.04 * s);
    p.drawEllipse(QPointF(0.5 * s, 0.78 * s), 0.06 * s, 0.06 * s);
    return pixmap;
}

} // namespace kt350
