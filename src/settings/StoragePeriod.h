#pragma once

#include "core/Clock.h"

namespace kt350 {

class Control;

// The storage period of the recording page: start (date + time of day), end (date + time of
// day) and duration are kept consistent; the end is derived from start and duration.
class StoragePeriod {
public:
    enum Change { StartChanged = 0, EndChanged = 1, DurationChanged = 2 };

    static constexpr TDateTime kMaxDuration = 9999.0 / 24.0; // 416.625 days
    static constexpr TDateTime kThreshold = 1.0 / 1440.0;    // one minute

    StoragePeriod(Control &startDate, Control &startTime, Control &stopDate, Control &stopTime, Control &duration);

    // Recomputes duration and end after a change of the given kind and returns the duration.
    // The end and duration controls are rewritten only when the duration or the end moved by
    // more than a minute since the last computation; then the Tag of the end controls becomes
    // 1 and each control whose value changed is marked as changed by the user. The duration's
    // Tag is left alone: it says that the user changed the duration (directly or through the
    // end), and only then is it written to the instrument.
    TDateTime UpdateStorageEnd(Change kind);

    TDateTime lastDuration() const { return lastDuration_; }
    TDateTime lastEnd() const { return lastEnd_; }

private:
    Control &startDate_;
    Control &startTime_;
    Control &stopDate_;
    Control &stopTime_;
    Control &duration_;
    TDateTime lastDuration_ = 0;
    TDateTime lastEnd_ = 0;
};

} // namespace kt350
