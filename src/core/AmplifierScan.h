#pragma once

#include "core/Clock.h"

#include <QtGlobal>

namespace kt350 {

// The amplifier balance in progress: one record for the whole program, kept by the world, so
// that a balance outlives the manual mode window that started it.
struct AmplifierScan {
    static constexpr int Idle = 0;
    static constexpr int Starting = 10;
    static constexpr int SetRange = 20;
    static constexpr int Dwell = 30;
    static constexpr int Finish = 100;

    int ScanState = Idle;
    int ScanRange = 0;       // range code being measured, 7 down to 0
    bool ScanStop = false;   // the operator asked to stop
    TDateTime DwellEnd = 0;  // end of the current range
    TDateTime NextPoll = 0;  // next measured-value request
    TDateTime AverageStart = 0; // readings from here on are averaged
    bool NewReading = false; // a measured-value reply arrived
    int ReadingCount = 0;
    qint64 NegSum = 0;
    qint64 PosSum = 0;

    bool running() const { return ScanState != Idle; }
};

} // namespace kt350
