/*
 * Drives the blink and flash looks of a FrameControl through two clients of the owner's
 * WidgetTimer. Without a timer both clients stay default, so the control never blinks and flashes
 * are refused. The blink client gets ticks only while refresh() finds the control shown and
 * wanting to blink.
 */
#include "widgets/LedAnimator.h"

#include "widgets/TRahmen.h"

namespace kt350 {

LedAnimator::LedAnimator(FrameControl &owner, std::function<bool()> wantsBlink)
    : owner_(owner), wantsBlink_(std::move(wantsBlink))
{
    if (WidgetTimer *t = owner_.widgetTimer()) {
        blink_ = t->addPhaseClient(&owner_, [this] {
            // Each blink tick ends the dark look, and the repaint waits until the control has been
            // painted once.
            flashDark_ = false; // the dark look of a flash lasts until the next redraw
            if (owner_.wasPainted())
                owner_.update();
        }, false);
        flash_ = t->addIntervalClient(&owner_, [this] {
            // Stopping the client makes the flash end exactly once, when the interval first
            // elapses.
            flash_.stop();
            flashing_ = false;
            flashDark_ = true;
            owner_.update();
        });
    }
}

void LedAnimator::refresh() { blink_.setActive(shown_ && wantsBlink_()); }

void LedAnimator::setShown(bool shown)
{
    shown_ = shown;
    // Changing visibility switches the blink client on or off.
    refresh();
}

bool LedAnimator::BlinkState() const
{
    const WidgetTimer *t = owner_.widgetTimer();
    return t && t->BlinkState();
}

void LedAnimator::startFlash(int ms)
{
    if (!flash_.isValid())
        return; // no timer service: a flash could never end
    flashing_ = true;
    flashDark_ = false;
    flash_.setInterval(ms);
    owner_.update();
}

void LedAnimator::stopFlash()
{
    flash_.stop();
    flashing_ = false;
    flashDark_ = false;
    owner_.update();
}

} // namespace kt350
