/*
 * Shows the last bitmap passed to setImage at the widget's top-left corner on white, emits resized
 * after every size change so the owner can redraw at the new size, and offers saving through a
 * context menu that only emits saveRequested.
 */
#include "app/data/LiveGraphImage.h"
#include "core/UiText.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace kt350 {

LiveGraphImage::LiveGraphImage(QWidget *parent) : QWidget(parent)
{
    // the bitmap covers the whole widget; nothing needs erasing first
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(60, 40);
}

void LiveGraphImage::setImage(const QImage &image)
{
    image_ = image;
    update();
}

void LiveGraphImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Where the image does not reach, for example right after the widget has grown, the widget
    // stays white.
    p.fillRect(rect(), Qt::white);
    if (!image_.isNull())
        p.drawImage(QPoint(0, 0), image_);
}

void LiveGraphImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Emitted after the base class has handled the resize, so width() and height() are the new
    // size.
    emit resized(width(), height());
}

void LiveGraphImage::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // The menu is modal; choosing the action only emits saveRequested, and the owner does the
    // saving.
    menu.addAction(UiText("Grafik speichern…"), this, &LiveGraphImage::saveRequested);
    menu.exec(event->globalPos());
}

} // namespace kt350
