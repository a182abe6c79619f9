/*
 * Implements an arrow button that auto-repeats while held, plus a widget that stacks two of them.
 * TTimerSpeedButton tracks held_ (the left button was pressed here) and down_ (held with the
 * pointer inside). During a press, setPointerInside changes down_ and starts or stops the repeat
 * client on the shared widget timer. cancel clears all of this on release, hide or disable.
 * TSpinButton re-emits each child's onClick as its own signal and splits its height between the
 * two children.
 */
#include "widgets/TSpinButton.h"

#include "widgets/FramePaint.h"
#include "widgets/WidgetColors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kt350 {

TTimerSpeedButton::TTimerSpeedButton(TOrientType direction, QWidget *parent, WidgetTimer *timer)
    : QWidget(parent), direction_(direction)
{
    setFocusPolicy(Qt::NoFocus);
    // With no timer, no repeat callback is registered.
    if (timer)
        repeat_ = timer->addIntervalClient(this, [this] {
            // The first tick comes after InitRepeatPause (400 ms). Each tick switches to
            // RepeatPause, so later ticks come every 100 ms.
            repeat_.setInterval(RepeatPause);
            if (down_)
                emit onClick();
        });
}

void TTimerSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    const QRect face = DrawBevel(p, rect(), down_ ? bvLowered : bvRaised, 1, FrameSides{}, pal);
    const QColor c = isEnabled() ? pal.color(QPalette::ButtonText) : ToQColor(DisabledLedColor, pal);
    // The pressed face is drawn one pixel down and to the right, so the arrow looks sunk.
    DrawTriangle(p, down_ ? face.translated(1, 1) : face, direction_, c, true);
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    held_ = true;
    setPointerInside(true);
}

void TTimerSpeedButton::setPointerInside(bool inside)
{
    // Moving while already inside does not restart the repeat delay. Leaving and coming back does
    // restart it at 400 ms.
    if (inside == down_)
        return;
    down_ = inside;
    update();
    if (!down_)
        repeat_.stop();
    else if (state_ & tbAllowTimer)
        repeat_.setInterval(InitRepeatPause);
}

void TTimerSpeedButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!held_)
        return QWidget::mouseMoveEvent(event);
    setPointerInside(rect().contains(event->position().toPoint()));
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !held_)
        return QWidget::mouseReleaseEvent(event);
    // cancel runs before the emit, so a slot sees the button up and the repeat stopped. A release
    // outside the button emits nothing.
    cancel();
    if (rect().contains(event->position().toPoint()))
        emit onClick();
}

void TTimerSpeedButton::cancel()
{
    repeat_.stop();
    held_ = false;
    down_ = false;
    update();
}

void TTimerSpeedButton::hideEvent(QHideEvent *event)
{
    cancel();
    QWidget::hideEvent(event);
}

void TTimerSpeedButton::changeEvent(QEvent *event)
{
    // A disabled widget gets no mouse release, so a press in progress has to be dropped here.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        cancel();
    QWidget::changeEvent(event);
}

TSpinButton::TSpinButton(QWidget *parent, WidgetTimer *timer)
    : QWidget(parent), up_(new TTimerSpeedButton(orTop, this, timer)), down_(new TTimerSpeedButton(orBottom, this, timer))
{
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &TTimerSpeedButton::onClick, this, &TSpinButton::OnUpClick);
    connect(down_, &TTimerSpeedButton::onClick, this, &TSpinButton::OnDownClick);
}

void TSpinButton::resizeEvent(QResizeEvent *)
{
    // For an odd height the extra row goes to the lower button. A height of 21 gives up 10 and
    // down 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace kt350
