#pragma once

#include "core/Format.h"
#include "widgets/WidgetTimer.h"
#include "widgets/WidgetTimerDriver.h"

namespace kt350 {

// The program-wide format settings that the controls and texts rely on: the given ones with
// short date format "dd.mm.yy" and decimal separator "."; every other setting is kept.
FormatSettings ProgramFormatSettings(const FormatSettings &workstation);

// What the program creates once at start, before any control: the format settings above and
// the widget timer service with its 55 ms driver, made the default service of new controls.
// Destroying it stops the timer, frees all clients and puts the earlier format settings back.
class WidgetLibrary {
public:
    WidgetLibrary();
    ~WidgetLibrary();
    WidgetLibrary(const WidgetLibrary &) = delete;
    WidgetLibrary &operator=(const WidgetLibrary &) = delete;

    WidgetTimer &timer() { return timer_; }
    const WidgetTimerDriver &driver() const { return driver_; }
    const FormatSettings &previousFormat() const { return format_.previous(); }

private:
    ScopedProgramFormat format_;
    WidgetTimer timer_;
    WidgetTimerDriver driver_;
};

} // namespace kt350
