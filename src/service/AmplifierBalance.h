#pragma once

#include "core/AmplifierScan.h"

#include <QString>

namespace kt350 {

// What the amplifier balance needs of the manual mode window.
class AmplifierBalanceHost {
public:
    virtual ~AmplifierBalanceHost() = default;
    virtual void SendBalanceOrder(const QString &text) = 0;
    // "Start" and "Stop" follow whether a balance runs.
    virtual void BalanceRunningChanged() = 0;
    // Columns 1 and 2 of the result rows 1…8 emptied.
    virtual void ClearBalanceResults() = 0;
    // Row 1…8 (row 8 − range code), column 1 negative, 2 positive.
    virtual void SetBalanceResult(int row, int column, const QString &text) = 0;
    // Both range spins show the automatic range.
    virtual void ShowAutomaticRanges() = 0;
    // The texts of the live readings as shown.
    virtual QString NegReadingText() const = 0;
    virtual QString PosReadingText() const = 0;
    // The dwell time field ("Wartezeit", seconds).
    virtual QString DwellText() const = 0;
    virtual void SetDwellText(const QString &text) = 0;
};

// The amplifier balance: both electrodes are stepped through the fixed measuring ranges from
// "1 k" (code 7) to "40M" (code 0); in each the live values are requested every 2 s for the
// dwell time, and the readings from 4 s on are averaged into the range's result row. At the end
// both electrodes go back to the automatic range.
class AmplifierBalance {
public:
    static constexpr double kPollSeconds = 2;
    static constexpr double kSettleSeconds = 4;
    static constexpr int kDefaultDwellSeconds = 20;

    AmplifierBalance(AmplifierScan &scan, AmplifierBalanceHost &host) : scan_(scan), host_(host) {}

    void Start();
    void Stop();
    // A measured-value reply has arrived (the readings already show it).
    void ReadingArrived() { scan_.NewReading = true; }
    // One step; the caller calls it only while the link is up, so a balance pauses offline.
    void Tick(TDateTime now);
    // A window takes over a balance that ran on while no window was shown: the interrupted
    // range is measured again from its start.
    void Resume();

    const AmplifierScan &scan() const { return scan_; }

private:
    void setRange(TDateTime now);
    void dwell(TDateTime now);
    void finish();

    AmplifierScan &scan_;
    AmplifierBalanceHost &host_;
};

} // namespace kt350
