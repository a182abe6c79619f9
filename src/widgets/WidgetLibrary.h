#pragma once

#include "widgets/WidgetTimer.h"
#include "widgets/WidgetTimerDriver.h"

namespace kt350 {

// What the program creates once at start, before any control: the widget timer service with
// its 55 ms driver. Every control that blinks, flashes or repeats is given this service when it
// is built. Destroying it stops the timer and frees all clients.
class WidgetLibrary {
public:
    WidgetLibrary() : driver_(timer_) {}
    WidgetLibrary(const WidgetLibrary &) = delete;
    WidgetLibrary &operator=(const WidgetLibrary &) = delete;

    WidgetTimer &timer() { return timer_; }
    const WidgetTimerDriver &driver() const { return driver_; }

private:
    WidgetTimer timer_;
    WidgetTimerDriver driver_;
};

} // namespace kt350
