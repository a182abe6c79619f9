#pragma once

#include "core/Clock.h"

#include <QString>

namespace kt350 {

// The state of the firmware-upgrade procedure. It lives in the program world, so that it
// survives closing and reopening the system configuration window; the procedure advances only
// in that window's tick.
struct UpgradeRun {
    int state = 0;          // 0 idle; 10 … 60 the steps
    TDateTime deadline = 0; // of the current wait (steps 20 and 60)
    bool echoRunning = false;
    TDateTime echoDeadline = 0; // of the echo test of step 40
    QString ownAddress;         // this computer's address towards the instrument, or empty
};

} // namespace kt350
