#pragma once

#include "core/Clock.h"

#include <QElapsedTimer>

namespace kt350 {

// Program time for tests that run through the event loop: it starts at a fixed moment and
// advances with the monotonic elapsed time, so no outcome depends on the date, the time of day
// or a change of the system time while the test runs.
class SteadyClock final : public Clock {
public:
    explicit SteadyClock(TDateTime start = EncodeDateTime(2026, 6, 15, 10, 0, 0)) : start_(start)
    {
        elapsed_.start();
    }
    TDateTime now() const override
    {
        return start_ + static_cast<double>(elapsed_.nsecsElapsed()) / 1e6 * kMillisecond;
    }
    // Jumps ahead, as if that much time had passed at once (to reach a long deadline).
    void skipSeconds(double seconds) { start_ += seconds * kSecond; }

private:
    TDateTime start_;
    QElapsedTimer elapsed_;
};

} // namespace kt350
