#pragma once

#include "core/Color.h"
#include "interval/IntervalScheduler.h"
#include "interval/IntervalView.h"
#include "interval/RunSettingsEditor.h"
#include "world/ChildLogic.h"

#include <QString>

#include <array>
#include <optional>

namespace kt350 {

// The interval window's logic: the operator's entries, the Start/Stop buttons, the display
// of the run, and the run itself (the scheduler) in its tick. The run's state is kept in
// ProgPara, so closing the window only pauses the schedule; opening it again catches up.
class IntervalLogic : public ChildLogic {
public:
    static constexpr TColor kLogColour = Rgb(128, 0, 128);  // purple
    static constexpr TColor kDataColour = Rgb(128, 128, 0); // olive

    // The phase LEDs for the instrument's state: 2 stand-by, 3 measuring, 4 zero adjustment;
    // any other state lights none.
    static PhaseLeds PhaseLedsOf(int stateIndex);

    IntervalLogic(ProgramWorld &world, IntervalView &view);

    // Window lifecycle and the main window's calls.
    void Shown() override;
    void InitFormVC() override;
    void Tick() override;
    void HandleReply(int status, const QString &reply, int tag) override;
    void SetOnOffLine(bool online) override;

    // Buttons.
    void StartClicked();  // "Start  [F5]"
    void StopClicked();   // "Stop  [F8]"
    void NowClicked();    // "Jetzt"
    void LogClicked();    // "Log"
    void DataClicked();   // "Daten"
    // The status line (its texts are not logged here; the run writes its own log).
    StatusLineModel &statusLine() { return status_; }

    // Pickers and fields.
    void StartDateChanged(TDateTime date);
    void StartTimeChanged(TDateTime time);
    void StopDateChanged(TDateTime date);
    void StopTimeChanged(TDateTime time);
    void SpanChanged(RunSettingsEditor::Span which, TDateTime span);
    // A key typed into a seconds field: false refuses it (with a message).
    bool SecondsKey(IntervalSecondsField field, QChar key);
    // Leaving a seconds field: false keeps the focus there (the text is not valid).
    bool SecondsExit(IntervalSecondsField field, const QString &text);
    void ZeroAdjustToggled(bool on);
    void DurationFixToggled(bool on);
    void FileNameExit(const QString &text);

    IntervalScheduler &scheduler() { return scheduler_; }

private:
    void showSettings();
    void showTimes();
    // An ended run has no next phases: its time fields are emptied.
    void clearTimes();
    void showStopMove(const std::optional<RunSettingsEditor::StopMove> &move);
    void forgetShown();

    IntervalServices services_;
    IntervalView &view_;
    IntervalScheduler scheduler_;
    RunSettingsEditor editor_;

    // what the window shows, so that it is written only on change
    std::optional<bool> running_;
    std::optional<std::array<quint32, 3>> activeLed_;
    std::optional<int> phaseLeds_;
    QString clockText_;
    std::array<std::optional<QString>, 6> times_;
    StatusLineModel status_;
};

} // namespace kt350
