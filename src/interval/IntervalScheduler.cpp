/*
 * Runs the interval measurement. Start checks the settings held in ProgPara, opens the log and
 * data files and writes the first phase times. Each Tick then rereads the plan, ends the run at
 * the stop time, polls the instrument state when needed and passes control to one handler chosen
 * by PiSollStatus. The handlers send "SAM;<mode>" orders through command, which the repeat guard
 * throttles, and they move to the next phase only once the reported StateIndex matches it, logging
 * each change. HandleReply follows the answers to a zero command and turns measured-value replies
 * into data lines.
 */
#include "interval/IntervalScheduler.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/ProgramState.h"
#include "data/MeasuredValueReply.h"
#include "interval/IntervalTimes.h"
#include "link/SysMessageLog.h"

#include <algorithm>

namespace kt350 {

namespace {

// Mode arguments of the "SAM;" order. They are a separate set of numbers from the phase constants
// that PiSollStatus and StateIndex are compared with.
constexpr int kModeStandBy = 2;
constexpr int kModeMeasure = 4;
constexpr int kModeZeroAdjust = 8;

QString CannotOpenText(const QString &fileName)
{
    return Format(UiText("Datei >>%s<< konnte nicht geöffnet werden!"), {fileName});
}

} // namespace

// Every one of the seven texts must parse, or there is no plan. A start date plus a start time of
// "06:00" (0.25 of a day) gives start = day count + 0.25. The two seconds fields become day
// fractions through kSecond.
std::optional<RunPlan> ReadRunPlan(const TPara &para)
{
    const auto startDate = ParseRunDate(para.PiStartDate);
    const auto startTime = ParseRunTime(para.PiStartTime);
    const auto stopDate = ParseRunDate(para.PiStopDate);
    const auto stopTime = ParseRunTime(para.PiStopTime);
    const auto measure = ParseRunTime(para.PiMeasureInterval);
    const auto standBy = ParseRunTime(para.PiStandByInterval);
    const auto data = ParseRunTime(para.PiDataInterval);
    if (!startDate || !startTime || !stopDate || !stopTime || !measure || !standBy || !data)
        return std::nullopt;
    RunPlan plan;
    plan.start = *startDate + *startTime;
    plan.stop = *stopDate + *stopTime;
    plan.measure = *measure;
    plan.standBy = *standBy;
    plan.data = *data;
    plan.delay = para.PiDataDelay * kSecond;
    plan.zeroLead = para.PiZeroBeforeMeasure * kSecond;
    plan.zeroAdjust = para.PiZeroAdjust;
    return plan;
}

IntervalScheduler::IntervalScheduler(IntervalServices services)
    : services_(std::move(services)), files_(services_.traffic, services_.messages)
{
}

bool IntervalScheduler::active() const
{
    return services_.state.ProgPara.PiOnOff;
}

// Every check runs and its text is added, so one alarm lists all failures at once. The checks that
// need a plan are skipped when the plan is missing.
IntervalScheduler::StartOutcome IntervalScheduler::Start()
{
    ProgramState &st = services_.state;
    TPara &p = st.ProgPara;
    QString failures;
    const std::optional<RunPlan> plan = ReadRunPlan(p);
    if (!plan) {
        failures += UiText(" Ungültige Datums- oder Zeitangabe ");
    } else {
        if (plan->start >= plan->stop)
            failures += UiText(" Stop-Datum ist früher als Start-Datum ");
        // Equal lengths fail too: a measure of 00:10:00 with a data interval of 00:10:00 is
        // refused.
        if (plan->data >= plan->measure)
            failures += UiText("Messintervall ist kleiner als Speicherintervall ");
    }
    if (p.PiFilename.isEmpty())
        failures += UiText("Keinen Dateinamen angegeben ");
    // The zero adjustment starts zeroLead before the next measuring start, inside the stand-by
    // phase, so it must fit into the stand-by length.
    if (p.PiZeroAdjust && plan && plan->standBy < plan->zeroLead)
        failures += UiText("Nullungszeit ist größer als Standby-Zeit ");
    // Without a name there is nothing to open (the files would be ".txt" and ".CSV").
    if (!p.PiFilename.isEmpty()) {
        // The files are opened even when other checks have already failed. Their open failures are
        // then added to the same text.
        files_.Reset();
        const QString startText = IntervalStartText(st.DevSerialNo);
        p.PiLogdat = IntervalLogFileName(p);
        if (!files_.OpenLog(p.PiLogdat, startText))
            failures += QLatin1Char(' ') + CannotOpenText(p.PiLogdat);
        p.PiMessdat = IntervalDataFileName(p);
        if (!files_.OpenData(p.PiMessdat, startText, IntervalDataHeading(st.DeviceType, st.TempFahrenheit)))
            failures += QLatin1Char(' ') + CannotOpenText(p.PiMessdat);
    }
    if (!failures.isEmpty()) {
        services_.messages.ReportEvent(failures, true);
        return {false, failures};
    }

    // A planned start that lies in the past begins at once. Example: with a zeroLead of 30 s,
    // measuring starts 30 s after the zero adjustment.
    const TDateTime a = std::max(plan->start, services_.clock.now());
    if (plan->zeroAdjust) {
        p.PitStartZeroAdjust = a;
        p.PitStartMeasure = a + plan->zeroLead;
    } else {
        p.PitStartMeasure = a;
        // 0 stands for no zero adjustment time in this run.
        p.PitStartZeroAdjust = 0;
    }
    p.PitMeasureTime = plan->measure;
    // The first data request comes delay after the measuring start, and stand-by begins one
    // measure length after it.
    p.PitNextData = p.PitStartMeasure + plan->delay;
    p.PitStartStandBy = p.PitStartMeasure + plan->measure;
    p.PitStandByTime = plan->standBy;
    p.PiOnOff = true;
    // PhaseStarted sends the first Tick through tickWaiting.
    p.PiSollStatus = PhaseStarted;
    // These members still hold the previous run's values, so they are reset here.
    guard_ = 0;
    zeroFinished_ = false;
    zeroCommand_ = ZeroCommand::None;
    // A failed save is only reported. The run is started anyway.
    if (services_.saveSettings) {
        const QString error = services_.saveSettings();
        if (!error.isEmpty())
            services_.messages.ReportEvent(error, true);
    }
    return {true, {}};
}

// Sends stand-by straight through addOrder, skipping the online check and the repeat guard. With
// PiOnOff cleared, every later Tick returns at once.
void IntervalScheduler::End(const QString &text)
{
    TPara &p = services_.state.ProgPara;
    services_.addOrder(QStringLiteral("SAM;%1").arg(kModeStandBy));
    p.PiOnOff = false;
    p.PiSollStatus = PhaseStarted;
    zeroCommand_ = ZeroCommand::None;
    log(text);
}

void IntervalScheduler::log(const QString &text)
{
    files_.AppendLog(services_.state.ProgPara.PiLogdat, text);
}

// The order is dropped silently when the device is offline or the guard has not yet passed. Sent
// at t, repeats are ignored up to and including t + 5 s.
void IntervalScheduler::command(int mode, TDateTime now)
{
    if (!services_.state.DeviceOnline || now <= guard_)
        return;
    services_.addOrder(QStringLiteral("SAM;%1").arg(mode));
    guard_ = now + kRepeatGuardSeconds * kSecond;
    // Any mode other than zero adjust resets the zero handshake to None.
    zeroCommand_ = mode == kModeZeroAdjust ? ZeroCommand::Sent : ZeroCommand::None;
}

bool IntervalScheduler::shortZeroAdjustEnded() const
{
    return zeroCommand_ == ZeroCommand::StateSeen && services_.state.StateIndex == PhaseMeasuring;
}

// The plan is reread from ProgPara on every tick, so edited settings take effect on the next tick.
std::optional<QString> IntervalScheduler::Tick()
{
    TPara &p = services_.state.ProgPara;
    if (!p.PiOnOff)
        return std::nullopt;
    const TDateTime now = services_.clock.now();
    const std::optional<RunPlan> plan = ReadRunPlan(p);
    if (!plan)
        return std::nullopt; // only a damaged settings file gets here; the operator can stop
    // The stop time is checked before any phase logic. End writes EndTimeText to the log, while
    // the window gets the translated text.
    if (now >= plan->stop) {
        End(EndTimeText());
        return UiText("Endezeitpunkt erreicht"); // the log file keeps the German text
    }
    pollState(now);
    switch (p.PiSollStatus) {
    case PhaseStarted:
    case PhaseStandBy:
        tickWaiting(*plan, now);
        break;
    case PhaseMeasuring:
        tickMeasuring(*plan, now);
        break;
    case PhaseZeroAdjust:
        tickZeroAdjust(*plan, now);
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Runs only while PDateCycle is zero, the device is online, the poll time is due and the queue is
// drained, so requests never pile up.
void IntervalScheduler::pollState(TDateTime now)
{
    const ProgramState &st = services_.state;
    if (st.ProgPara.PDateCycle || !st.DeviceOnline || now < nextStatePoll_ || !st.QueueDrained())
        return;
    services_.addOrder(StateRequest());
    // The period is PRefInter seconds, at least 0.5 s. With PRefInter 0 the state is asked for
    // every 0.5 s.
    nextStatePoll_ = now + std::max(double(st.ProgPara.PRefInter), 0.5) * kSecond;
}

// PitStartMeasure still holds this phase's start, so the first data request is scheduled from the
// planned start, not from now. Then it moves one full cycle on: with a measure of 10 min and a
// stand-by of 50 min, the next start is 60 min later.
void IntervalScheduler::enterMeasuring(const RunPlan &plan)
{
    TPara &p = services_.state.ProgPara;
    p.PiSollStatus = PhaseMeasuring;
    guard_ = 0;
    zeroCommand_ = ZeroCommand::None;
    p.PitNextData = p.PitStartMeasure + plan.delay;
    p.PitStartMeasure += plan.measure + plan.standBy;
    p.PitMeasureTime = plan.measure;
    log(QStringLiteral("Messen"));
}

// Phases 0 and 2: waiting for the zero adjustment or the measuring phase. One phase change
// per tick, so that missed phases are worked off one after the other.
void IntervalScheduler::tickWaiting(const RunPlan &plan, TDateTime now)
{
    ProgramState &st = services_.state;
    TPara &p = st.ProgPara;
    // Nothing happens before the planned start.
    if (now < plan.start)
        return;
    if (p.PiZeroAdjust && st.DeviceOnline && now >= p.PitStartZeroAdjust) {
        // Read before command, because sending mode 8 sets zeroCommand_ to Sent and would erase
        // StateSeen.
        const bool alreadyEnded = shortZeroAdjustEnded();
        if (!alreadyEnded)
            command(kModeZeroAdjust, now);
        if (st.StateIndex == PhaseZeroAdjust || alreadyEnded) {
            p.PiSollStatus = PhaseZeroAdjust;
            zeroFinished_ = alreadyEnded;
            zeroCommand_ = ZeroCommand::None;
            // PitStartMeasure has not moved yet, so this is the next cycle's measuring start minus
            // zeroLead. With a measure of 10, a stand-by of 50 and a zeroLead of 2 minutes, it
            // lies 58 minutes after this measuring start.
            p.PitStartZeroAdjust = p.PitStartMeasure + plan.measure + plan.standBy - plan.zeroLead;
            log(QStringLiteral("Nullabgleich"));
            return;
        }
    }
    if (now >= p.PitStartMeasure && st.DeviceOnline) {
        command(kModeMeasure, now);
        if (st.StateIndex == PhaseMeasuring) {
            enterMeasuring(plan);
            return;
        }
    }
    // Only in stand-by, not in PhaseStarted. The instrument is held in stand-by and PitStandByTime
    // counts down to the next zero adjustment or measuring start.
    if (now < p.PitStartMeasure && p.PiSollStatus == PhaseStandBy) {
        if (st.StateIndex != PhaseStandBy)
            command(kModeStandBy, now);
        p.PitStandByTime = (p.PiZeroAdjust ? p.PitStartZeroAdjust : p.PitStartMeasure) - now;
    }
}

void IntervalScheduler::tickMeasuring(const RunPlan &plan, TDateTime now)
{
    ProgramState &st = services_.state;
    TPara &p = st.ProgPara;
    // No request once the phase is over: the instrument may already be in stand-by while the
    // status poll still reports measuring, and would answer with zeros.
    if (now >= p.PitNextData && now < p.PitStartStandBy && st.DeviceOnline && st.StateIndex == PhaseMeasuring) {
        services_.addOrder(MeasuredValueRequest());
        p.PitNextData = now + plan.data; // from now: no burst of requests after a pause
    }
    // The phase changes only after the instrument reports stand-by. PitStartStandBy then moves one
    // cycle on to the next stand-by start.
    if (now >= p.PitStartStandBy) {
        command(kModeStandBy, now);
        if (st.StateIndex == PhaseStandBy) {
            p.PiSollStatus = PhaseStandBy;
            guard_ = 0;
            zeroCommand_ = ZeroCommand::None;
            p.PitStartStandBy += plan.measure + plan.standBy;
            log(QStringLiteral("Bereitschaft"));
        }
    } else {
        // Shows the remaining measure time and sends measuring again if the instrument has left
        // it.
        p.PitMeasureTime = p.PitStartStandBy - now;
        if (st.StateIndex != PhaseMeasuring)
            command(kModeMeasure, now);
    }
}

// The instrument ends its zero adjustment by measuring; the run then waits for the
// measuring start.
void IntervalScheduler::tickZeroAdjust(const RunPlan &plan, TDateTime now)
{
    ProgramState &st = services_.state;
    // Measuring reported after the zero adjustment means the instrument has finished it.
    if (!zeroFinished_ && st.StateIndex == PhaseMeasuring)
        zeroFinished_ = true;
    if (zeroFinished_ && now >= st.ProgPara.PitStartMeasure && st.DeviceOnline) {
        command(kModeMeasure, now);
        if (st.StateIndex == PhaseMeasuring)
            enterMeasuring(plan);
    }
}

void IntervalScheduler::HandleReply(int status, const QString &reply, int /*tag*/)
{
    ProgramState &st = services_.state;
    // Replies with any other status are ignored.
    if (status != 10)
        return;
    // Zero handshake: the "TAM" answer triggers a state request, and the next "TIS" marks the
    // state as seen.
    if (zeroCommand_ == ZeroCommand::Sent && reply.startsWith(QLatin1String("TAM"))) {
        zeroCommand_ = ZeroCommand::Answered;
        services_.addOrder(StateRequest());
        return;
    }
    if (zeroCommand_ == ZeroCommand::Answered && reply.startsWith(QLatin1String("TIS"))) {
        zeroCommand_ = ZeroCommand::StateSeen; // the state it shows was decoded before this call
        return;
    }
    // Without a data file name no line is written. Replies that are not measured values are
    // skipped as well.
    if (st.ProgPara.PiMessdat.isEmpty())
        return;
    const MeasuredValueReply values = DecodeMeasuredValueReply(reply);
    if (!values.isTmv)
        return;
    DataLineContext context;
    context.deviceType = st.DeviceType;
    context.climateModule = st.ClimateModule;
    // A PDecSep above 0 selects the comma.
    context.decimalSeparator = st.ProgPara.PDecSep > 0 ? QLatin1Char(',') : QLatin1Char('.');
    // IntervalDataLine may give nothing, and then no line is appended.
    if (const auto line = IntervalDataLine(values, context, services_.clock.now()))
        files_.AppendData(st.ProgPara.PiMessdat, *line);
}

void IntervalScheduler::SetOnOffLine(bool online)
{
    // Link changes are logged only while a run is active.
    if (!active())
        return;
    log(online ? QStringLiteral("Verbindung zu KT350 erhalten") : QStringLiteral("Keine Verbindung zu KT350!"));
}

} // namespace kt350
