/*
 * Tracks the operating mode and the moment its timed phase ends. enter sets both, advance moves to
 * the follow-up mode once the deadline passes, and request accepts only stand-by, measuring, zero
 * adjustment and system test.
 */
#include "sim/OperatingState.h"

namespace kt350::sim {

OperatingState::OperatingState(const Timing &timing, TDateTime start)
    : timing_(timing)
{
    restart(start);
}

void OperatingState::restart(TDateTime now)
{
    enter(timing_.warmUpSeconds > 0 ? state::WarmUp : state::StandBy, now);
}

void OperatingState::enter(int mode, TDateTime now)
{
    mode_ = mode;
    double seconds = 0;
    if (mode == state::WarmUp)
        seconds = timing_.warmUpSeconds;
    else if (mode == state::ZeroAdjust)
        seconds = timing_.zeroSeconds;
    else if (mode == state::SystemTest)
        seconds = timing_.systemTestSeconds;
    endsAt_ = seconds > 0 ? now + seconds * kSecond : 0;
    // A zero adjustment with no duration goes straight to Measuring.
    if (seconds <= 0 && mode == state::ZeroAdjust)
        mode_ = state::Measuring;
}

bool OperatingState::advance(TDateTime now)
{
    if (endsAt_ <= 0 || now < endsAt_)
        return false;
    const TDateTime at = endsAt_;
    // The next mode starts at the old deadline rather than now, so a late call keeps the timing.
    enter(mode_ == state::ZeroAdjust ? state::Measuring : state::StandBy, at);
    return true;
}

bool OperatingState::request(int mode, TDateTime now)
{
    if (mode != state::StandBy && mode != state::Measuring && mode != state::ZeroAdjust
        && mode != state::SystemTest)
        return false;
    enter(mode, now);
    return true;
}

} // namespace kt350::sim
