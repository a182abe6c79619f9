/*
 * Implements a symbol button on the TVeltisBase frame. The base reports press and release through
 * buttonPressed and buttonReleased, which set the pressed state, release group siblings and raise
 * the signals. An interval client repeats OnDown while the button is held. A LedAnimator blinks
 * the symbol while ShapeBlink is set and the button is shown. paintContent picks the symbol colour
 * from the down, lit and enabled states.
 */
#include "widgets/TArrowBtn.h"

#include "widgets/SiblingGroup.h"
#include "widgets/WidgetColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kt350 {

TArrowBtn::TArrowBtn(QWidget *parent, WidgetTimer *timer)
    : TVeltisBase(parent, timer), anim_(*this, [this] { return shapeBlink_; })
{
    setButtonStyle(tsPush); // frame with outer border, focusable; the press logic is our own
    setBordWidth(0);
    // Without a timer, repeat_ stays a default client and pressing never repeats.
    if (WidgetTimer *t = widgetTimer())
        repeat_ = t->addIntervalClient(this, [this] { repeatStep(); });
}

void TArrowBtn::setShape(TArrBtnShape v) { shape_ = v; update(); }
void TArrowBtn::setOrientation(TOrientType v) { orientation_ = v; update(); }
void TArrowBtn::setColorUp(TColor v) { colorUp_ = v; update(); }
void TArrowBtn::setColorDown(TColor v) { colorDown_ = v; update(); }
void TArrowBtn::setShapeOn(bool v) { shapeOn_ = v; update(); }

void TArrowBtn::setShapeBlink(bool v)
{
    shapeBlink_ = v;
    anim_.refresh();
    update();
}

// 0 means no group, because GroupMembers returns nothing for index 0.
void TArrowBtn::setGroupIndex(int v) { groupIndex_ = ClampInt(v, 0, 255); }

void TArrowBtn::releaseGroup()
{
    // Siblings come up through setPressedState alone, so they raise no events.
    for (TArrowBtn *other : GroupMembers<TArrowBtn>(this, groupIndex_))
        if (other != this)
            other->setPressedState(false);
}

void TArrowBtn::setDown(bool v)
{
    setPressedState(v);
    if (v)
        releaseGroup();
}

bool TArrowBtn::shapeLit() const
{
    // While blinking, an active blink phase inverts ShapeOn. With ShapeOn true, the symbol is lit
    // only in the inactive phase.
    return shapeBlink_ && anim_.BlinkState() ? !shapeOn_ : shapeOn_;
}

QSize TArrowBtn::sizeHint() const
{
    const int s = QFontMetrics(font()).height() + 2 * frameWidth() + 8;
    return {s, s};
}

void TArrowBtn::paintContent(QPainter &p, const QRect &content)
{
    const QPalette &pal = palette();
    TColor c = Down() ? colorDown_ : colorUp_;
    // An unlit symbol uses the darkened colour, and a disabled button overrides both colours.
    if (!shapeLit())
        c = DarkenedLed(c, pal);
    if (!isEnabled())
        c = DisabledLedColor;
    const QColor color = qcolor(c);
    QRect r = content;
    // The one-pixel shift gives the symbol a pressed look.
    if (Down())
        r.translate(1, 1);
    if (shape_ == taArrow) {
        DrawTriangle(p, r, orientation_, color, true);
        return;
    }
    // The circle or square is half the shorter side, at least 2 pixels: 20x30 content gives a side
    // of 10.
    const int side = std::max(2, std::min(r.width(), r.height()) / 2);
    QRect sym(0, 0, side, side);
    sym.moveCenter(r.center());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color);
    if (shape_ == taCircle)
        p.drawEllipse(sym);
    else
        p.drawRect(sym);
    p.restore();
}

void TArrowBtn::buttonPressed()
{
    // Pressing always sets the button down, so release toggles against the state saved here.
    downBeforePress_ = Down();
    setPressedState(true);
    releaseGroup();
    emit onClick();
    if (buttonMode_ == tbmPush)
        emit OnDown();
    // Repetition only runs for RepSpeed of 50 or more, and the first repeat comes after 500 ms.
    if (repSpeed_ >= 50)
        repeat_.setInterval(500);
}

void TArrowBtn::repeatStep()
{
    // Later repeats use RepSpeed modulo 2001: for example 2500 gives 499 ms.
    repeat_.setInterval(repSpeed_ % 2001);
    emit OnDown();
}

void TArrowBtn::buttonReleased(bool)
{
    repeat_.stop();
    // The count includes this button, and it is 0 when the button has no group.
    const int count = groupIndex_ > 0 ? static_cast<int>(GroupMembers<TArrowBtn>(this, groupIndex_).size()) : 0;
    bool down = false;
    switch (buttonMode_) {
    case tbmPush:
        down = false;
        break;
    case tbmPushPull:
        down = !downBeforePress_;
        break;
    case tbmLocked:
        // Alone or ungrouped, a locked button toggles. In a group of two or more it stays down,
        // and its press has already released the others.
        down = count <= 1 ? !downBeforePress_ : true;
        break;
    }
    setPressedState(down);
    if (down)
        emit OnDown();
    else
        emit OnUp();
}

void TArrowBtn::showEvent(QShowEvent *event)
{
    TVeltisBase::showEvent(event);
    // The blink client is activated only after the base has shown the control, and it is
    // deactivated before the base hides it.
    anim_.setShown(true);
}

void TArrowBtn::hideEvent(QHideEvent *event)
{
    anim_.setShown(false);
    TVeltisBase::hideEvent(event);
}

QSize TArrowBtn::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // At least half the hint's width and two thirds of its height, and never below 12 pixels.
    return {std::max(12, hint.width() / 2), std::max(12, hint.height() * 2 / 3)};
}

} // namespace kt350
