/*
 * Draws an LED with a caption on one of its four sides and turns presses into check states
 * according to CheckMode. checked_ is the state of record. setCheckedState is where it changes: it
 * unchecks the rest of a radio group, then stateChanged refreshes the animator, the enforced
 * minimum size and the paint. The press hooks replace the frame's button handling instead of
 * extending it, so the frame's pressed flag plays no part.
 */
#include "widgets/TLedCheck.h"

#include "widgets/SiblingGroup.h"
#include "widgets/WidgetColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kt350 {

// The LED blinks only while both LedBlink and Checked hold. Bevels and border are removed so only
// LED and caption show.
TLedCheck::TLedCheck(QWidget *parent, WidgetTimer *timer)
    : TRahmen(parent, timer), anim_(*this, [this] { return ledBlink_ && checked_; })
{
    setBevelOut(bvNone);
    setBevelIn(bvNone);
    setBordWidth(0);
    stateChanged();
}

void TLedCheck::stateChanged()
{
    anim_.clearFlashDark();
    anim_.refresh();
    // The minimum is enforced, not just hinted, so a layout cannot squeeze the LED below its
    // diameter plus bevels.
    const int m = minimumExtent();
    setMinimumSize(m, m);
    updateGeometry();
    update();
}

// Bevel changes alter minimumExtent, so the enforced minimum is recomputed here too.
void TLedCheck::frameChanged()
{
    TRahmen::frameChanged();
    const int m = minimumExtent();
    setMinimumSize(m, m);
}

// Counts the LED diameter plus 2 and any bevels on both sides, but not the border or outer line;
// LedSize 8 without bevels gives 18.
int TLedCheck::minimumExtent() const
{
    int bevels = 0;
    if (BevelOut() != bvNone)
        bevels += 2 * BevWidth();
    if (BevelIn() != bvNone)
        bevels += 2 * BevWidth();
    return 2 * ledSize_ + 2 + bevels;
}

void TLedCheck::setCheckedState(bool v)
{
    // An unchanged value returns early, so uncheckGroup's calls on members that are already
    // unchecked cost no redraw.
    if (v == checked_)
        return;
    checked_ = v;
    if (checked_ && checkMode_ == lcRadioBtn)
        uncheckGroup();
    stateChanged();
}

void TLedCheck::setChecked(bool v) { setCheckedState(v); }

void TLedCheck::uncheckGroup()
{
    for (TLedCheck *other : GroupMembers<TLedCheck>(this, groupIndex_))
        if (other != this)
            other->setCheckedState(false);
}

void TLedCheck::setCheckMode(TCheckMode v)
{
    checkMode_ = v;
    // The mode's numeric value indexes this table, so TCheckMode must keep four values in this
    // order. The style also sets the focus policy.
    static constexpr TTastStyle styles[] = {tsNone, tsPush, tsPushPull, tsPushPull};
    setButtonStyle(styles[v]);
    // Turning an already checked control into a radio button enforces the one-checked rule in its
    // group at once.
    if (checked_ && v == lcRadioBtn)
        uncheckGroup();
    stateChanged();
}

void TLedCheck::setGroupIndex(int v) { groupIndex_ = std::max(0, v); }
void TLedCheck::setLedCol(TColor v) { ledCol_ = v; stateChanged(); }
void TLedCheck::setLedShape(TLedShape v) { ledShape_ = v; stateChanged(); }
// LedSize is a radius: 40 becomes 30, drawn at most 60 pixels across.
void TLedCheck::setLedSize(int v) { ledSize_ = ClampInt(v, 6, 30); stateChanged(); }
void TLedCheck::setLedBevel(TBevelCut v) { ledBevel_ = v; stateChanged(); }
void TLedCheck::setLedBlink(bool v) { ledBlink_ = v; stateChanged(); }

void TLedCheck::setLedFlash(bool v)
{
    if (v)
        anim_.startFlash(ledFlashTime_);
    else
        anim_.stopFlash();
}

void TLedCheck::setLedFlashTime(int v) { ledFlashTime_ = std::max(100, v); }
void TLedCheck::setCaption(const QString &v) { caption_ = v; stateChanged(); }
void TLedCheck::setCaption1(const QString &v) { caption1_ = v; stateChanged(); }
void TLedCheck::setCaptionCol(TColor v) { captionCol_ = v; stateChanged(); }
void TLedCheck::setCaptionCol1(TColor v) { captionCol1_ = v; stateChanged(); }
void TLedCheck::setCaptPos(TOrientType v) { captPos_ = v; stateChanged(); }

void TLedCheck::setCaptFrame(bool v)
{
    captFrame_ = v;
    if (v)
        captAutoFrm_ = false;
    stateChanged();
}

void TLedCheck::setCaptAutoFrm(bool v)
{
    captAutoFrm_ = v;
    if (v)
        captFrame_ = false;
    stateChanged();
}

void TLedCheck::setCaptFrmCol(TColor v) { captFrmCol_ = v; stateChanged(); }

bool TLedCheck::ledLit() const
{
    if (anim_.flashing())
        return true;
    if (anim_.flashDark())
        return false;
    if (!checked_)
        return false;
    return ledBlink_ ? anim_.BlinkState() : true;
}

QString TLedCheck::shownCaption() const
{
    return checked_ && !caption1_.isEmpty() ? caption1_ : caption_;
}

// LedSize 8 gives an LED of 18 and the default frame width is 0. A 50-pixel caption on the right
// with average character width 7 hints 82 wide.
QSize TLedCheck::sizeHint() const
{
    const QFontMetrics fm(font());
    const int led = 2 * ledSize_ + 2;
    const int text = std::max(fm.horizontalAdvance(caption_), fm.horizontalAdvance(caption1_));
    const int gap = fm.averageCharWidth();
    const int frame = 2 * frameWidth();
    if (captPos_ == orLeft || captPos_ == orRight)
        return {frame + led + (text > 0 ? gap + text + gap : 0), frame + std::max(led, fm.height() + 2)};
    return {frame + std::max(led, text + 2 * gap), frame + led + fm.height() + 2};
}

QSize TLedCheck::minimumSizeHint() const
{
    const int m = minimumExtent();
    return {m, m};
}

void TLedCheck::paintContent(QPainter &p, const QRect &content)
{
    // The LED keeps a 1-pixel margin and shrinks to fit: LedSize 8 in content 12 high gives d 10,
    // not 16.
    const int d = std::min({2 * ledSize_, content.width() - 2, content.height() - 2});
    QRect led(0, 0, d, d);
    QRect text = content;
    const int gap = QFontMetrics(font()).averageCharWidth() / 2 + 2;
    Qt::Alignment align = Qt::AlignVCenter;
    switch (captPos_) {
    case orRight:
        led.moveCenter(QPoint(content.left() + 1 + d / 2, content.center().y()));
        text.setLeft(led.right() + gap);
        align |= Qt::AlignLeft;
        break;
    case orLeft:
        led.moveCenter(QPoint(content.right() - 1 - d / 2, content.center().y()));
        text.setRight(led.left() - gap);
        align |= Qt::AlignRight;
        break;
    case orTop:
        led.moveCenter(QPoint(content.center().x(), content.bottom() - 1 - d / 2));
        text.setBottom(led.top() - 1);
        align = Qt::AlignCenter;
        break;
    case orBottom:
        led.moveCenter(QPoint(content.center().x(), content.top() + 1 + d / 2));
        text.setTop(led.bottom() + 1);
        align = Qt::AlignCenter;
        break;
    }

    const QPalette &pal = palette();
    TColor c = ledLit() ? ledCol_ : DarkenedLed(ledCol_, pal);
    if (!isEnabled())
        c = DisabledLedColor;
    DrawLed(p, led, qcolor(c), ledShape_, ledBevel_, pal);

    const QString caption = shownCaption();
    if (caption.isEmpty())
        return;
    TColor tc = checked_ ? captionCol1_ : captionCol_;
    if (!isEnabled())
        tc = DisabledCaptionColor;
    p.setFont(font());
    p.setPen(qcolor(tc));
    // The text is measured before drawing so the caption frame hugs it. The frame is clipped
    // inside content so its right and bottom lines stay drawn.
    const QRect bounds = p.fontMetrics().boundingRect(text, static_cast<int>(align), caption);
    p.drawText(text, static_cast<int>(align), caption);
    if (captFrame_ || (captAutoFrm_ && checked_)) {
        p.setPen(qcolor(captFrmCol_));
        p.setBrush(Qt::NoBrush);
        p.drawRect(bounds.adjusted(-2, -1, 1, 0).intersected(content.adjusted(0, 0, -1, -1)));
    }
}

void TLedCheck::buttonPressed()
{
    switch (checkMode_) {
    case lcNone:
        return;
    // lcButton is checked only while held; buttonReleased unchecks it and raises OnUp.
    case lcButton:
        setCheckedState(true);
        emit OnDown();
        return;
    // With GroupIndex 0, a checked radio button can be unchecked by a click, like a check box.
    case lcRadioBtn:
        if (checked_ && groupIndex_ > 0)
            return; // the checked member of a radio group stays checked
        [[fallthrough]];
    case lcCheckBox:
        setCheckedState(!checked_);
        if (checked_)
            emit OnDown();
        else
            emit OnUp();
        return;
    }
}

void TLedCheck::buttonReleased(bool inside)
{
    if (checkMode_ == lcButton) {
        setCheckedState(false);
        emit OnUp();
    }
    // onClick follows a release inside in every mode, lcNone included.
    if (inside)
        emit onClick();
}

void TLedCheck::showEvent(QShowEvent *event)
{
    TRahmen::showEvent(event);
    anim_.setShown(true);
}

void TLedCheck::hideEvent(QHideEvent *event)
{
    anim_.setShown(false);
    TRahmen::hideEvent(event);
}

} // namespace kt350
