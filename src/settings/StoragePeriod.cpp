/*
 * Keeps the recording page's end and duration controls consistent with its start. All values are
 * day counts: whole days come from the date controls and fractions of a day from the time
 * controls.
 */
#include "settings/StoragePeriod.h"

#include "core/Color.h"
#include "core/Control.h"

#include <algorithm>
#include <cmath>

namespace kt350 {

namespace {

// Two day counts that differ by less than half a second show the same in the controls.
bool Same(TDateTime a, TDateTime b) { return std::abs(a - b) < 0.5 / 86400.0; }

} // namespace

StoragePeriod::StoragePeriod(Control &startDate, Control &startTime, Control &stopDate, Control &stopTime, Control &duration)
    : startDate_(startDate)
    , startTime_(startTime)
    , stopDate_(stopDate)
    , stopTime_(stopTime)
    , duration_(duration)
{
}

TDateTime StoragePeriod::UpdateStorageEnd(Change kind)
{
    const TDateTime endTime = stopTime_.intervalValue();
    const TDateTime endDate = std::floor(stopDate_.date());
    const TDateTime startDate = std::floor(startDate_.date());
    const TDateTime startTime = startTime_.intervalValue();

    // After an end change, the duration is end minus start. Otherwise it is read back from the
    // duration control. Either way it is then clamped to 0..kMaxDuration.
    TDateTime d = kind == EndChanged ? (endDate + endTime) - (startDate + startTime) : duration_.intervalValue();
    d = std::clamp(d, 0.0, kMaxDuration);
    const TDateTime e = startDate + d + startTime;

    // Example: start day 10 at 0.5 (noon) with duration 1.25 gives e = 11.75. The end date becomes
    // 11 and the end time 0.75, which is 18:00.
    if (std::abs(d - lastDuration_) > kThreshold || std::abs(e - lastEnd_) > kThreshold) {
        const TDateTime oldDuration = duration_.intervalValue();
        const TDateTime newDate = std::floor(e);
        const TDateTime newTime = e - newDate;
        if (!Same(oldDuration, d))
            duration_.setIntervalValue(d);
        if (newDate != endDate)
            stopDate_.setDate(newDate);
        if (!Same(newTime, endTime))
            stopTime_.setIntervalValue(newTime);
        stopDate_.setTag(1);
        stopTime_.setTag(1);
        // The duration's colour uses the one-minute threshold, while its value uses the
        // half-second Same test.
        if (std::abs(d - oldDuration) >= kThreshold)
            duration_.setColor(colors::Window);
        if (!Same(newTime, endTime))
            stopTime_.setColor(colors::Window);
        if (newDate != endDate)
            stopDate_.setColor(colors::Window);
        lastDuration_ = d;
        lastEnd_ = e;
    }
    return d;
}

} // namespace kt350
