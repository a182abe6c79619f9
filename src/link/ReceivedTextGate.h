#pragma once

#include "core/Clock.h"
#include "core/Color.h"

#include <QString>

namespace kt350 {

class SysMessageLog;

// What the line brings in for the operator's eyes - device text messages and overlong lines -
// passes to the message log through this gate. A line that delivers garbage (a wrong baud
// rate, a second device on the line) would otherwise fill the log with thousands of lines a
// second: within each period the gate lets the first kLinesPerPeriod texts through and counts
// the rest, together with received lines that were dropped before anyone looked at them.
// Once the period is over one summary line says how many were discarded.
class ReceivedTextGate {
public:
    static constexpr int kLinesPerPeriod = 10;
    static constexpr double kPeriodS = 10.0;

    ReceivedTextGate(SysMessageLog &messages, const Clock &clock) : messages_(messages), clock_(clock) {}

    // A device text message, shown in `colour` unless the period's share is used up.
    void ReportColoured(const QString &text, TColor colour);
    // An event (an overlong line is an alarm), reported unless the period's share is used up.
    void ReportEvent(const QString &text, bool alarm);
    // Received lines thrown away unread.
    void Discarded(int lines);
    // Writes the summary when a period with discarded lines is over. Called by every pass of
    // the dispatcher; the summary is also written before the next text that passes.
    void Tick();
    // Milliseconds until Tick has a summary to write; -1 when none is pending.
    int msUntilSummary() const;

    // Lines discarded since the last summary.
    int pending() const { return discarded_; }

private:
    // Starts a new period when the current one is over (writing its summary); true when the
    // text may pass.
    bool admit();
    bool periodOver(TDateTime now) const;
    void writeSummary();

    SysMessageLog &messages_;
    const Clock &clock_;
    TDateTime periodStart_ = 0;
    bool inPeriod_ = false;
    int passed_ = 0;
    int discarded_ = 0;
};

} // namespace kt350
