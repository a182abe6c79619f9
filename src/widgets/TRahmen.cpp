/*
 * Paints a layered frame around a content area and turns mouse and space-key presses into button
 * signals. TRahmen paints straight to the widget, TVeltisBase through an off-screen pixmap.
 * paintAll lays the frame from the outside in and leaves the interior to paintContent. Presses
 * flow through the overridable buttonPressed and buttonReleased. mouseHeld_ and keyHeld_ keep a
 * mouse press and a key press from overlapping, and cancelPress ends a pending press that can no
 * longer be released.
 */
#include "widgets/TRahmen.h"

#include "widgets/WidgetColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace kt350 {

FrameControl::FrameControl(QWidget *parent, WidgetTimer *timer)
    : QWidget(parent), timer_(timer)
{
    // Controls start without keyboard focus; setButtonStyle grants it once the style can be
    // pressed.
    setFont(QFont(QStringLiteral("Arial")));
    setFocusPolicy(Qt::NoFocus);
}

FrameControl::~FrameControl() = default;

void FrameControl::frameChanged()
{
    updateGeometry();
    update();
}

void FrameControl::setBevelOut(TBevelCut v)
{
    if (v != bevelOut_) {
        bevelOut_ = v;
        frameChanged();
    }
}

void FrameControl::setBevelIn(TBevelCut v)
{
    if (v != bevelIn_) {
        bevelIn_ = v;
        frameChanged();
    }
}

void FrameControl::setBevWidth(int v)
{
    v = ClampInt(v, 0, 5);
    if (v != bevWidth_) {
        bevWidth_ = v;
        frameChanged();
    }
}

void FrameControl::setBordWidth(int v)
{
    v = ClampInt(v, 0, 5);
    if (v != bordWidth_) {
        bordWidth_ = v;
        frameChanged();
    }
}

void FrameControl::setBordLeft(bool v) { sides_.left = v; frameChanged(); }
void FrameControl::setBordTop(bool v) { sides_.top = v; frameChanged(); }
void FrameControl::setBordRight(bool v) { sides_.right = v; frameChanged(); }
void FrameControl::setBordBottom(bool v) { sides_.bottom = v; frameChanged(); }

void FrameControl::setColBgnd(TColor v)
{
    colBgnd_ = v;
    update();
}

void FrameControl::setColBtnBord(TColor v)
{
    colBtnBord_ = v;
    update();
}

void FrameControl::setFramed(bool v)
{
    framed_ = v;
    frameChanged();
}

void FrameControl::setButtonStyle(TTastStyle v)
{
    buttonStyle_ = v;
    if (v != tsPushPull)
        pressed_ = false; // only a push-pull button stays down
    // Only a pressable style takes the focus, so the space key and the focus rectangle apply only
    // to buttons.
    setFocusPolicy(v == tsNone ? Qt::NoFocus : Qt::StrongFocus);
    frameChanged();
}

void FrameControl::setFontAutom(bool v)
{
    fontAutom_ = v;
    update();
}

void FrameControl::setPressedFromCode(bool down)
{
    if (buttonStyle_ == tsPushPull)
        setPressedState(down);
}

void FrameControl::setPressedState(bool down)
{
    if (down != pressed_) {
        pressed_ = down;
        update();
    }
}

// The terms add one side's thickness. The defaults give 0 + 2 (raised outer bevel) + 2 (border) =
// 4, and a button style or Framed adds the one-pixel line.
int FrameControl::frameWidth() const
{
    int w = (framed_ || buttonStyle_ != tsNone) ? 1 : 0;
    if (bevelOut_ != bvNone)
        w += bevWidth_;
    w += bordWidth_;
    if (bevelIn_ != bvNone)
        w += bevWidth_;
    return w;
}

QRect FrameControl::contentRect() const
{
    QRect r = rect();
    if (framed_ || buttonStyle_ != tsNone)
        r.adjust(1, 1, -1, -1);
    // The one-pixel line runs round all four sides and is removed from each. Bevels and border are
    // removed only on the sides in sides_.
    const int w = frameWidth() - ((framed_ || buttonStyle_ != tsNone) ? 1 : 0);
    return InsetSides(r, w, sides_);
}

QColor FrameControl::qcolor(TColor c) const { return ToQColor(c, palette()); }

void FrameControl::paintAll(QPainter &p)
{
    QRect r = rect();
    const QPalette &pal = palette();
    p.fillRect(r, qcolor(colors::BtnFace));
    if (framed_ || buttonStyle_ != tsNone) {
        p.setPen(qcolor(colBtnBord_));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    TBevelCut outer = bevelOut_;
    // The pressed look swaps a raised outer bevel for a lowered one and back; the inner bevel
    // never changes.
    if (showsPressed() && outer != bvNone)
        outer = outer == bvRaised ? bvLowered : bvRaised;
    r = DrawBevel(p, r, outer, bevWidth_, sides_, pal);
    r = InsetSides(r, bordWidth_, sides_); // the border keeps the button-face fill
    r = DrawBevel(p, r, bevelIn_, bevWidth_, sides_, pal);
    p.fillRect(r, qcolor(colBgnd_));
    // The clip keeps paintContent inside the frame. restore lifts it again before the focus
    // rectangle is drawn.
    p.save();
    p.setClipRect(r);
    paintContent(p, r);
    p.restore();
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = r.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
}

void FrameControl::paintEvent(QPaintEvent *)
{
    painted_ = true;
    if (buffered_) {
        const qreal dpr = devicePixelRatioF();
        // The pixmap is sized in device pixels and tagged with the ratio, so drawing it at 0,0
        // covers the widget without scaling on high-density screens.
        QPixmap buffer(size() * dpr);
        buffer.setDevicePixelRatio(dpr);
        {
            QPainter bp(&buffer);
            paintAll(bp);
        }
        QPainter p(this);
        p.drawPixmap(0, 0, buffer);
    } else {
        QPainter p(this);
        paintAll(p);
    }
    emit OnRepaint();
}

void FrameControl::buttonPressed()
{
    switch (buttonStyle_) {
    case tsNone:
        break;
    case tsPush:
        setPressedState(true);
        emit OnDown();
        break;
    case tsPushPull:
        setPressedState(!pressed_);
        if (pressed_)
            emit OnDown();
        else
            emit OnUp();
        break;
    }
}

void FrameControl::buttonReleased(bool inside)
{
    if (buttonStyle_ == tsPush) {
        setPressedState(false);
        emit OnUp();
    }
    if (inside)
        emit onClick();
}

void FrameControl::mousePressEvent(QMouseEvent *event)
{
    // Only the left button presses, and never while a mouse or space-key press is already running;
    // other presses go to QWidget.
    if (event->button() != Qt::LeftButton || mouseHeld_ || keyHeld_) {
        QWidget::mousePressEvent(event);
        return;
    }
    mouseHeld_ = true;
    buttonPressed();
}

void FrameControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !mouseHeld_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    mouseHeld_ = false;
    // The inside test uses the release position, so dragging off the control before releasing
    // gives no onClick.
    buttonReleased(rect().contains(event->position().toPoint()));
}

void FrameControl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && focusPolicy() != Qt::NoFocus) {
        // Auto-repeat is ignored so holding space presses once. The event is still accepted so it
        // does not reach the parent.
        if (!event->isAutoRepeat() && !keyHeld_ && !mouseHeld_) {
            keyHeld_ = true;
            buttonPressed();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrameControl::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && focusPolicy() != Qt::NoFocus) {
        if (!event->isAutoRepeat() && keyHeld_) {
            keyHeld_ = false;
            // A key release always counts as inside and so raises onClick.
            buttonReleased(true);
        }
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void FrameControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void FrameControl::focusOutEvent(QFocusEvent *event)
{
    // Losing the focus while the space key is held ends the press.
    if (keyHeld_)
        cancelPress();
    QWidget::focusOutEvent(event);
    update();
}

// The release is reported as outside, so tsPush still raises OnUp but no onClick follows.
void FrameControl::cancelPress()
{
    if (mouseHeld_ || keyHeld_) {
        mouseHeld_ = false;
        keyHeld_ = false;
        buttonReleased(false);
    }
}

void FrameControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        cancelPress();
    // Descendants' size hints read the font metrics, so a font change needs a new layout.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void FrameControl::hideEvent(QHideEvent *event)
{
    cancelPress();
    QWidget::hideEvent(event);
}

TRahmen::TRahmen(QWidget *parent, WidgetTimer *timer) : FrameControl(parent, timer) {}

TVeltisBase::TVeltisBase(QWidget *parent, WidgetTimer *timer) : FrameControl(parent, timer)
{
    setBuffered(true);
}

} // namespace kt350
