#pragma once

#include "core/Clock.h"

namespace kt350::sim {

// Bits of the operating-state word (TIS field 3, TAM field 2).
namespace state {
constexpr int WarmUp = 1;
constexpr int StandBy = 2;
constexpr int Measuring = 4;
constexpr int ZeroAdjust = 8;
constexpr int SystemTest = 16;
constexpr int Recording = 32;
} // namespace state

// The operating mode and its timed transitions: warm-up and system test end in stand-by,
// zero adjustment ends in measuring.
class OperatingState {
public:
    struct Timing {
        double warmUpSeconds = 5;
        double zeroSeconds = 6;
        double systemTestSeconds = 8;
    };

    OperatingState(const Timing &timing, TDateTime start);

    // Runs the timed transitions up to `now`; true when the mode changed.
    bool advance(TDateTime now);
    // Requests a mode (2, 4, 8 or 16); false for any other value.
    bool request(int mode, TDateTime now);
    // Starts again from warm-up (after a firmware upgrade).
    void restart(TDateTime now);

    int mode() const { return mode_; }

private:
    void enter(int mode, TDateTime now);

    Timing timing_;
    int mode_ = state::StandBy;
    TDateTime endsAt_ = 0; // 0: the mode lasts until changed
};

} // namespace kt350::sim
