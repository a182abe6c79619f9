/*
 * Drives the interval-run window: the operator's clicks and edits go to the settings editor
 * (`editor_`) or the scheduler (`scheduler_`), and Tick mirrors the program state onto the view.
 * Each value on the view is cached (`running_`, `activeLed_`, `phaseLeds_`, `clockText_`,
 * `times_`), and the view is called only when that value changes. forgetShown clears the caches,
 * so the next Shown or Tick sends everything again. Start, stop and end of run go through the
 * scheduler, whose Tick returns the end text once a run has ended.
 */
#include "interval/IntervalLogic.h"
#include "core/UiText.h"

#include "core/Para.h"
#include "core/ProgramState.h"
#include "interval/IntervalTimes.h"
#include "link/SysMessageLog.h"
#include "world/ProgramWorld.h"

namespace kt350 {

namespace {

IntervalServices ServicesOf(ProgramWorld &world, std::function<void(const QString &)> addOrder)
{
    // The settings saver returns an empty text on success or the settings' last error. It keeps a
    // reference to `world`, so the world must outlive these services.
    return {world.state, world.clock, world.messages, world.traffic, std::move(addOrder), [&world] {
                return world.settings.SaveSettings() ? QString() : world.settings.LastError;
            }};
}

} // namespace

IntervalLogic::IntervalLogic(ProgramWorld &world, IntervalView &view)
    : ChildLogic(world, WinInterval)
    , services_(ServicesOf(world, [this](const QString &text) { AddOrder(text); }))
    , view_(view)
    , scheduler_(services_)
    , editor_(services_.state.ProgPara)
    , status_([this](const QString &text, bool error) { view_.showStatus(text, error); })
{
}

void IntervalLogic::InitFormVC()
{
    view_.initTexts();
}

void IntervalLogic::forgetShown()
{
    // Resetting to empty makes every later comparison differ, so nothing stays stale on a newly
    // shown window.
    running_.reset();
    activeLed_.reset();
    phaseLeds_.reset();
    clockText_.clear();
    times_.fill(std::nullopt);
}

void IntervalLogic::Shown()
{
    view_.initTexts();
    forgetShown();
    showSettings();
    // Phase times are shown only while a run is on.
    if (services_.state.ProgPara.PiOnOff)
        showTimes();
}

void IntervalLogic::showSettings()
{
    const TPara &p = services_.state.ProgPara;
    view_.showStartDate(editor_.StartDate());
    view_.showStartTime(editor_.StartTime());
    view_.showStopDate(editor_.StopDate());
    view_.showStopTime(editor_.StopTime());
    for (auto span : {RunSettingsEditor::Span::Measure, RunSettingsEditor::Span::StandBy, RunSettingsEditor::Span::Data})
        view_.showSpan(span, editor_.SpanValue(span));
    view_.showSeconds(IntervalSecondsField::DataDelay, RunSettingsEditor::SecondsText(p.PiDataDelay));
    view_.showSeconds(IntervalSecondsField::ZeroBeforeMeasure, RunSettingsEditor::SecondsText(p.PiZeroBeforeMeasure));
    view_.showZeroAdjust(p.PiZeroAdjust);
    view_.showDurationFix(p.PiDurationFix);
    view_.showFileName(p.PiFilename);
}

void IntervalLogic::showTimes()
{
    const TPara &p = services_.state.ProgPara;
    const std::pair<IntervalTimeField, QString> texts[] = {
        {IntervalTimeField::StartMeasure, MomentText(p.PitStartMeasure)},
        {IntervalTimeField::NextData, MomentText(p.PitNextData)},
        {IntervalTimeField::StartStandBy, MomentText(p.PitStartStandBy)},
        {IntervalTimeField::StartZeroAdjust, p.PitStartZeroAdjust > 0 ? MomentText(p.PitStartZeroAdjust) : QString()},
        {IntervalTimeField::MeasureTime, SpanText(p.PitMeasureTime)},
        {IntervalTimeField::StandByTime, SpanText(p.PitStandByTime)},
    };
    for (const auto &[field, text] : texts) {
        auto &shown = times_[std::size_t(field)];
        // An unknown (nullopt) entry never equals a text, so after a reset all six fields are
        // sent.
        if (shown != text) {
            shown = text;
            view_.showTime(field, text);
        }
    }
}

void IntervalLogic::clearTimes()
{
    for (std::size_t i = 0; i < times_.size(); ++i) {
        // nullopt also differs from an empty text, so unknown fields are cleared too, while fields
        // that are already empty are skipped.
        if (times_[i] != QString()) {
            times_[i] = QString();
            view_.showTime(IntervalTimeField(i), QString());
        }
    }
}

void IntervalLogic::Tick()
{
    const ProgramState &st = services_.state;
    const TPara &p = st.ProgPara;
    // The LED blinks only while a run is on and the target status is above 0.
    const bool blink = p.PiOnOff && p.PiSollStatus > 0;
    // A status outside the state table falls back to black instead of indexing past the end.
    const TColor colour = p.PiSollStatus >= 0 && p.PiSollStatus < int(st.StateTable.size())
                              ? st.StateTable[std::size_t(p.PiSollStatus)].ledCol
                              : colors::Black;
    // The three LED values are packed into one array, so a single comparison decides whether the
    // view must be updated.
    const std::array<quint32, 3> led{quint32(p.PiOnOff), quint32(blink), colour};
    if (activeLed_ != led) {
        activeLed_ = led;
        view_.setActiveLed(p.PiOnOff, blink, colour);
    }
    if (running_ != p.PiOnOff) {
        running_ = p.PiOnOff;
        view_.setRunning(p.PiOnOff);
    }
    const QString now = MomentText(services_.clock.now());
    if (now != clockText_) {
        clockText_ = now;
        view_.showClock(now);
    }
    if (phaseLeds_ != st.StateIndex) {
        phaseLeds_ = st.StateIndex;
        view_.setPhaseLeds(PhaseLedsOf(st.StateIndex));
    }
    // A text comes back only when the scheduler has ended the run; it goes to the status line and
    // the phase times are cleared.
    if (const auto ended = scheduler_.Tick()) {
        status_.Show(*ended, false);
        clearTimes();
    }
    if (p.PiOnOff)
        showTimes();
}

void IntervalLogic::HandleReply(int status, const QString &reply, int tag)
{
    scheduler_.HandleReply(status, reply, tag);
}

void IntervalLogic::SetOnOffLine(bool online)
{
    scheduler_.SetOnOffLine(online);
}

void IntervalLogic::StartClicked()
{
    // A second start while a run is on is ignored.
    if (services_.state.ProgPara.PiOnOff)
        return;
    const auto outcome = scheduler_.Start();
    if (!outcome.started) {
        view_.showMessageBox(outcome.failures);
        return;
    }
    // The cache is cleared so that every time of the new run is sent, even when it repeats an old
    // text.
    times_.fill(std::nullopt);
    showTimes();
}

void IntervalLogic::StopClicked()
{
    if (!services_.state.ProgPara.PiOnOff)
        return;
    const QString text = IntervalScheduler::OperatorEndText();
    status_.Show(UiText("Ende durch Bediener"), false); // the log file keeps the German text
    scheduler_.End(text);
    clearTimes();
}

void IntervalLogic::NowClicked()
{
    // Moving the start may also move the stop; the stop fields change only when the editor reports
    // a move.
    const auto move = editor_.StartNow(services_.clock.now());
    view_.showStartDate(editor_.StartDate());
    view_.showStartTime(editor_.StartTime());
    showStopMove(move);
}

void IntervalLogic::LogClicked()
{
    services_.messages.LoadSysMessages(services_.state.ProgPara.PiLogdat, kLogColour);
}

void IntervalLogic::DataClicked()
{
    const QString &name = services_.state.ProgPara.PiMessdat;
    // With no data file name there is nothing to load.
    if (!name.isEmpty())
        services_.messages.LoadSysMessages(name, kDataColour);
}

void IntervalLogic::showStopMove(const std::optional<RunSettingsEditor::StopMove> &move)
{
    if (!move)
        return;
    view_.showStopDate(move->date);
    view_.showStopTime(move->time);
}

void IntervalLogic::StartDateChanged(TDateTime date)
{
    showStopMove(editor_.StartDateChanged(date));
}

void IntervalLogic::StartTimeChanged(TDateTime time)
{
    showStopMove(editor_.StartTimeChanged(time));
}

void IntervalLogic::StopDateChanged(TDateTime date)
{
    // Stop edits move nothing else, so there is nothing to show.
    editor_.StopDateChanged(date);
}

void IntervalLogic::StopTimeChanged(TDateTime time)
{
    editor_.StopTimeChanged(time);
}

void IntervalLogic::SpanChanged(RunSettingsEditor::Span which, TDateTime span)
{
    editor_.SpanChanged(which, span);
}

bool IntervalLogic::SecondsKey(IntervalSecondsField, QChar key)
{
    // Each key is checked against the seconds rule; a refused key shows its error, and an accepted
    // one clears the status line.
    const KeyVerdict verdict = FilterKey(RunSettingsEditor::SecondsRule().keys, key);
    if (!verdict.accepted) {
        status_.ShowQuietError(verdict.error);
        return false;
    }
    status_.Show(QString(), false);
    return true;
}

bool IntervalLogic::SecondsExit(IntervalSecondsField field, const QString &text)
{
    // On leaving the field the whole text is range-checked; on failure the focus goes back to the
    // field and nothing is stored.
    const RangeCheck check = CheckRange(*RunSettingsEditor::SecondsRule().range, text);
    if (check.outcome != RangeCheck::Accepted) {
        status_.Show(check.error, true);
        view_.focusSeconds(field);
        return false;
    }
    TPara &p = services_.state.ProgPara;
    (field == IntervalSecondsField::DataDelay ? p.PiDataDelay : p.PiZeroBeforeMeasure) = static_cast<int>(check.value);
    view_.showSeconds(field, check.text);
    return true;
}

void IntervalLogic::ZeroAdjustToggled(bool on)
{
    services_.state.ProgPara.PiZeroAdjust = on;
}

void IntervalLogic::DurationFixToggled(bool on)
{
    services_.state.ProgPara.PiDurationFix = on;
}

void IntervalLogic::FileNameExit(const QString &text)
{
    // Stored trimmed, so surrounding blanks do not reach the file names built from it.
    services_.state.ProgPara.PiFilename = text.trimmed();
}

PhaseLeds IntervalLogic::PhaseLedsOf(int stateIndex)
{
    // Each LED is on only when the state index equals its own state.
    return {stateIndex == StateStandBy, stateIndex == StateMeasuring, stateIndex == StateZeroAdjust};
}

} // namespace kt350
