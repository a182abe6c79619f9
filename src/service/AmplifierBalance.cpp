/*
 * Drives the amplifier balance as a state machine kept in the shared AmplifierScan. Start and Stop
 * only set flags or the state, and each Tick performs one step. Starting clears the results;
 * SetRange sends both electrodes a range and resets the averages; Dwell polls and averages
 * readings until the dwell time ends; Finish restores automatic ranges. ReadingArrived marks a
 * reading as ready for Dwell.
 */
#include "service/AmplifierBalance.h"

#include "core/Format.h"
#include "data/MeasuredValueReply.h"
#include "service/ManualModeValues.h"

namespace kt350 {

namespace {

std::optional<qint64> Reading(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    // Blank or non-numeric texts give no value, so such a reading is left out of the average.
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return value;
}

QString Average(int count, qint64 sum)
{
    // The mean is an integer, with the count padded to two places: 3 readings summing 10 give " 3:
    // 3".
    return Format(QStringLiteral("%2d: %d"), {qint64(count), sum / count});
}

} // namespace

void AmplifierBalance::Start()
{
    if (scan_.running())
        return;
    scan_.ScanStop = false;
    scan_.ScanState = AmplifierScan::Starting;
}

void AmplifierBalance::Stop()
{
    if (scan_.running())
        scan_.ScanStop = true;
}

void AmplifierBalance::Resume()
{
    if (scan_.ScanState == AmplifierScan::Dwell)
        scan_.ScanState = AmplifierScan::SetRange;
}

void AmplifierBalance::Tick(TDateTime now)
{
    // Stop takes effect at the next tick: any running state jumps straight to Finish.
    if (scan_.ScanStop && scan_.running())
        scan_.ScanState = AmplifierScan::Finish;
    switch (scan_.ScanState) {
    case AmplifierScan::Starting:
        host_.ClearBalanceResults();
        // Scanning starts at the highest range code and counts down to 0.
        scan_.ScanRange = kFixedRangeCount - 1;
        scan_.ScanState = AmplifierScan::SetRange;
        host_.BalanceRunningChanged();
        break;
    case AmplifierScan::SetRange:
        setRange(now);
        break;
    case AmplifierScan::Dwell:
        dwell(now);
        break;
    case AmplifierScan::Finish:
        finish();
        break;
    default:
        break;
    }
}

void AmplifierBalance::setRange(TDateTime now)
{
    host_.SendBalanceOrder(RangeTelegram(0, scan_.ScanRange));
    host_.SendBalanceOrder(RangeTelegram(1, scan_.ScanRange));
    host_.ShowAutomaticRanges();
    int seconds = 0;
    // A dwell field that is not a whole number is replaced by the default, and the field is set to
    // show it.
    if (!TryStrToInt(host_.DwellText(), seconds)) {
        seconds = kDefaultDwellSeconds;
        host_.SetDwellText(QString::number(kDefaultDwellSeconds));
    }
    scan_.DwellEnd = now + seconds * kSecond;
    // NextPoll 0 makes the first Dwell tick request values at once.
    scan_.NextPoll = 0;
    scan_.NewReading = false;
    scan_.ReadingCount = 0;
    scan_.NegSum = 0;
    scan_.PosSum = 0;
    scan_.AverageStart = now + kSettleSeconds * kSecond;
    scan_.ScanState = AmplifierScan::Dwell;
}

void AmplifierBalance::dwell(TDateTime now)
{
    if (now >= scan_.DwellEnd) {
        --scan_.ScanRange;
        // After range 0 the scan finishes; otherwise the next lower range is set.
        scan_.ScanState = scan_.ScanRange < 0 ? AmplifierScan::Finish : AmplifierScan::SetRange;
        return;
    }
    if (now > scan_.NextPoll) {
        scan_.NextPoll = now + kPollSeconds * kSecond;
        host_.SendBalanceOrder(MeasuredValueRequest());
        // Any reading flagged before this request is dropped.
        scan_.NewReading = false;
    }
    if (!scan_.NewReading)
        return;
    scan_.NewReading = false;
    // The first range scanned, code kFixedRangeCount − 1, fills row 1.
    const int row = kFixedRangeCount - scan_.ScanRange;
    const QString neg = host_.NegReadingText();
    const QString pos = host_.PosReadingText();
    // During the settling seconds the raw readings are shown but not summed.
    if (now < scan_.AverageStart) {
        host_.SetBalanceResult(row, 1, neg);
        host_.SetBalanceResult(row, 2, pos);
        return;
    }
    const auto negValue = Reading(neg);
    const auto posValue = Reading(pos);
    if (!negValue || !posValue)
        return;
    ++scan_.ReadingCount;
    scan_.NegSum += *negValue;
    scan_.PosSum += *posValue;
    host_.SetBalanceResult(row, 1, Average(scan_.ReadingCount, scan_.NegSum));
    host_.SetBalanceResult(row, 2, Average(scan_.ReadingCount, scan_.PosSum));
}

void AmplifierBalance::finish()
{
    host_.SendBalanceOrder(RangeTelegram(0, kAutoRangeCode));
    host_.SendBalanceOrder(RangeTelegram(1, kAutoRangeCode));
    scan_.ScanStop = false;
    scan_.ScanState = AmplifierScan::Idle;
    host_.BalanceRunningChanged();
}

} // namespace kt350
