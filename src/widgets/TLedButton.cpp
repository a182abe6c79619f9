/*
 * Draws a button that carries an LED on a TRahmen frame. The caption sits either in its own
 * bevelled field under the LED or across the LED itself. Every appearance setter ends in
 * stateChanged, which resets the LedAnimator's flash phase and asks for a new layout and paint.
 * ledLit combines the animator's blink and flash phases with LedOn. Presses arrive through the
 * buttonPressed and buttonReleased hooks. Going down calls releaseGroup, and ignoredPress_ carries
 * a refused press over to its release.
 */
#include "widgets/TLedButton.h"

#include "widgets/SiblingGroup.h"
#include "widgets/WidgetColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kt350 {

// The animator gets a callback that reads ledBlink_ live, so later setLedBlink calls are seen
// through it without extra wiring.
TLedButton::TLedButton(QWidget *parent, WidgetTimer *timer)
    : TRahmen(parent, timer), anim_(*this, [this] { return ledBlink_; })
{
    setButtonStyle(tsPushPull);
    setBordWidth(1);
}

// updateGeometry is needed because sizeHint depends on both captions and the font.
void TLedButton::stateChanged()
{
    anim_.clearFlashDark();
    anim_.refresh();
    updateGeometry();
    update();
}

// The others are let up through setPressedState, so they raise no OnUp.
void TLedButton::releaseGroup()
{
    for (TLedButton *other : GroupMembers<TLedButton>(this, groupIndex_))
        if (other != this)
            other->setPressedState(false);
}

void TLedButton::setDown(bool v)
{
    // Only push-pull keeps a button down, so other styles drop the call. Using setPressedState
    // rather than buttonPressed means no signal is raised.
    if (ButtonStyle() != tsPushPull)
        return;
    setPressedState(v);
    if (v)
        releaseGroup();
}

void TLedButton::setGroupIndex(int v) { groupIndex_ = ClampInt(v, 0, 255); }
void TLedButton::setColLed(TColor v) { colLed_ = v; stateChanged(); }
void TLedButton::setLedOn(bool v) { ledOn_ = v; stateChanged(); }
void TLedButton::setLedBlink(bool v) { ledBlink_ = v; stateChanged(); }
void TLedButton::setLedShape(TLedShape v) { ledShape_ = v; stateChanged(); }

void TLedButton::setLedFlash(bool v)
{
    if (v)
        anim_.startFlash(ledFlashTime_);
    else
        anim_.stopFlash();
}

void TLedButton::setLedFlashTime(int v) { ledFlashTime_ = std::max(100, v); }
void TLedButton::setCaptType(TCaptType v) { captType_ = v; stateChanged(); }
void TLedButton::setCaption(const QString &v) { caption_ = v; stateChanged(); }
void TLedButton::setCaption1(const QString &v) { caption1_ = v; stateChanged(); }
void TLedButton::setColCaption(TColor v) { colCaption_ = v; stateChanged(); }
void TLedButton::setColCaption1(TColor v) { colCaption1_ = v; stateChanged(); }
void TLedButton::setCaptBevel(TBevelCut v) { captBevel_ = v; stateChanged(); }

bool TLedButton::ledLit() const
{
    if (anim_.flashing())
        return true;
    if (anim_.flashDark())
        return false;
    // While blinking, LedOn picks the phase. With LedOn true the LED is lit when BlinkState is
    // false, so two buttons with opposite LedOn blink alternately.
    return ledBlink_ ? (ledOn_ != anim_.BlinkState()) : ledOn_;
}

QString TLedButton::shownCaption() const
{
    return Down() && !caption1_.isEmpty() ? caption1_ : caption_;
}

QSize TLedButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const int led = fm.height() + 4;
    const int frame = 2 * frameWidth();
    const int text = std::max(fm.horizontalAdvance(caption_), fm.horizontalAdvance(caption1_));
    if (captType_ == ctBevel && text > 0)
        return {frame + std::max(led + 8, text + 12), frame + led + fm.height() + 12};
    if (captType_ == ctLed && text > 0)
        return {frame + text * 3 / 2 + led, frame + led * 3 / 2 + 8}; // room for the caption on the LED
    return {frame + led + 8, frame + led + 8};
}

// The bevel field takes two fifths of the content height, at least 8 (20 of 50), and the LED is
// centred above it. The LED is three quarters of that area's shorter side, widened to three
// quarters of its width when the caption sits on it.
void TLedButton::paintContent(QPainter &p, const QRect &content)
{
    const QPalette &pal = palette();
    const QString caption = shownCaption();
    QRect ledArea = content;
    if (captType_ == ctBevel && !caption.isEmpty()) {
        // caption field along the bottom, in its own bevel
        const int fieldHeight = std::max(8, content.height() * 2 / 5);
        QRect field(content.left() + 2, content.bottom() - fieldHeight - 1, content.width() - 4, fieldHeight);
        ledArea.setBottom(field.top() - 1);
        const QRect inner = DrawBevel(p, field, captBevel_, 1, FrameSides{}, pal);
        QFont f = font();
        if (FontAutom())
            f = FitFontToRect(FitFontToHeight(f, inner.height()), caption, inner.size() - QSize(2, 0));
        p.setFont(f);
        p.setPen(qcolor(!isEnabled() ? DisabledCaptionColor : (Down() ? colCaption1_ : colCaption_)));
        p.drawText(inner, Qt::AlignCenter, caption);
    }
    const int d = std::max(4, std::min(ledArea.width(), ledArea.height()) * 3 / 4);
    QRect led(0, 0, d, d);
    if (captType_ == ctLed && !caption.isEmpty()) {
        led.setWidth(std::max(d, ledArea.width() * 3 / 4));
    }
    led.moveCenter(ledArea.center());
    const bool lit = ledLit();
    const TColor litCol = colLed_;
    const TColor darkCol = DarkenedLed(colLed_, pal);
    const TColor body = !isEnabled() ? DisabledLedColor : (lit ? litCol : darkCol);
    DrawLed(p, led, qcolor(body), ledShape_, bvRaised, pal);
    if (captType_ == ctLed && !caption.isEmpty()) {
        // the caption stays on the LED: within the rectangle inscribed in its round shape
        const QRect area = LedCaptionRect(led);
        QFont f = font();
        if (FontAutom())
            f = FitFontToRect(FitFontToHeight(f, area.height()), caption, area.size());
        p.setFont(f);
        // The caption on the LED takes the opposite colour, dark on a lit LED and lit on a dark
        // one, so it stays readable.
        p.setPen(qcolor(!isEnabled() ? DisabledCaptionColor : (lit ? darkCol : litCol)));
        p.drawText(led, Qt::AlignCenter, caption);
    }
}

void TLedButton::buttonPressed()
{
    ignoredPress_ = false;
    // A click on the down member of a group is refused unless AllowAllUp is set. ignoredPress_
    // makes the matching release skip the base too, so no onClick follows.
    if (ButtonStyle() == tsPushPull && Down() && groupIndex_ > 0 && !allowAllUp_
        && !GroupMembers<TLedButton>(this, groupIndex_).empty()) {
        ignoredPress_ = true; // the pressed member of a group stays down
        return;
    }
    const bool wasDown = Down();
    TRahmen::buttonPressed();
    // Only a change from up to down releases the group.
    if (Down() && !wasDown)
        releaseGroup();
    update();
}

void TLedButton::buttonReleased(bool inside)
{
    if (ignoredPress_) {
        ignoredPress_ = false;
        return;
    }
    TRahmen::buttonReleased(inside);
}

void TLedButton::showEvent(QShowEvent *event)
{
    TRahmen::showEvent(event);
    anim_.setShown(true);
}

void TLedButton::hideEvent(QHideEvent *event)
{
    anim_.setShown(false);
    TRahmen::hideEvent(event);
}

QSize TLedButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // 60 by 56 gives 30 by 37.
    return {std::max(12, hint.width() / 2), std::max(12, hint.height() * 2 / 3)};
}

} // namespace kt350
