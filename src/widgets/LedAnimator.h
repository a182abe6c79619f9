#pragma once

#include "widgets/WidgetTimer.h"

#include <functional>

class QWidget;

namespace kt350 {

class FrameControl;

// The timer clients of a control with an LED or symbol: a phase client that repaints the
// control while it blinks, and an interval client that ends a flash. The blink client is only
// active while the control wants to blink and is shown, so the timer can sleep otherwise.
class LedAnimator {
public:
    LedAnimator(FrameControl &owner, std::function<bool()> wantsBlink);

    // Recomputes whether the blink client needs ticks (call after a relevant change).
    void refresh();
    void setShown(bool shown);
    bool BlinkState() const;
    bool blinkClientActive() const { return blink_.isActive(); }

    // Flash: lit at once, dark after `ms` (the dark look stays until clearFlashDark() or the
    // next blink redraw).
    void startFlash(int ms);
    void stopFlash();
    bool flashing() const { return flashing_; }
    bool flashDark() const { return flashDark_; }
    void clearFlashDark() { flashDark_ = false; }

private:
    FrameControl &owner_;
    std::function<bool()> wantsBlink_;
    TimerClient blink_;
    TimerClient flash_;
    bool shown_ = false;
    bool flashing_ = false;
    bool flashDark_ = false;
};

} // namespace kt350
