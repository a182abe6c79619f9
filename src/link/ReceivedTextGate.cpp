/*
 * Throttles device texts on their way to the message log. Within each kPeriodS period the first
 * kLinesPerPeriod texts pass and the rest are counted as discarded, together with lines reported
 * through Discarded. A period's summary is written by the first admit after the period ends, or by
 * Tick.
 */
#include "link/ReceivedTextGate.h"

#include "core/Format.h"
#include "core/UiText.h"
#include "link/SysMessageLog.h"

#include <algorithm>
#include <cmath>

namespace kt350 {

bool ReceivedTextGate::periodOver(TDateTime now) const
{
    return now >= periodStart_ + kPeriodS * kSecond;
}

void ReceivedTextGate::writeSummary()
{
    if (discarded_ > 0)
        messages_.ReportColoured(Format(UiText("%d weitere Zeilen verworfen"), {qint64(discarded_)}),
                                 colors::Blue);
    // The count is reset even when it was zero, so it always belongs to a single period.
    discarded_ = 0;
}

bool ReceivedTextGate::admit()
{
    const TDateTime now = clock_.now();
    if (!inPeriod_ || periodOver(now)) {
        writeSummary();
        inPeriod_ = true;
        periodStart_ = now;
        passed_ = 0;
    }
    if (passed_ < kLinesPerPeriod) {
        ++passed_;
        return true;
    }
    ++discarded_;
    return false;
}

void ReceivedTextGate::ReportColoured(const QString &text, TColor colour)
{
    if (admit())
        messages_.ReportColoured(text, colour);
}

void ReceivedTextGate::ReportEvent(const QString &text, bool alarm)
{
    if (admit())
        messages_.ReportEvent(text, alarm);
}

void ReceivedTextGate::Discarded(int lines)
{
    if (lines <= 0)
        return;
    if (!inPeriod_ || periodOver(clock_.now())) {
        // lines dropped outside any flood of texts: they open a period of their own, so that
        // the summary comes within one period
        writeSummary();
        inPeriod_ = true;
        periodStart_ = clock_.now();
        passed_ = 0;
    }
    discarded_ += lines;
}

void ReceivedTextGate::Tick()
{
    if (discarded_ > 0 && inPeriod_ && periodOver(clock_.now())) {
        writeSummary();
        // Leaving the period lets the next text or discard open a fresh period at its own time.
        inPeriod_ = false;
    }
}

int ReceivedTextGate::msUntilSummary() const
{
    if (discarded_ == 0 || !inPeriod_)
        return -1;
    const double ms = (periodStart_ + kPeriodS * kSecond - clock_.now()) / kMillisecond;
    // The value is rounded up so a wake never comes early: 2.3 ms left gives 3. The 1e-6 keeps
    // 3.0000001 at 3, and any positive remainder gives at least 1.
    return ms <= 0 ? 0 : std::max(1, static_cast<int>(std::ceil(ms - 1e-6)));
}

} // namespace kt350
