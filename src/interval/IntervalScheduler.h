#pragma once

#include "core/Clock.h"
#include "core/StatusTables.h"
#include "interval/IntervalFiles.h"

#include <QString>

#include <functional>
#include <optional>

namespace kt350 {

struct ProgramState;
struct TPara;
class SysMessageLog;
class TrafficLog;

// What the interval run uses of the rest of the program.
struct IntervalServices {
    ProgramState &state;
    const Clock &clock;
    SysMessageLog &messages;
    TrafficLog &traffic;
    // enqueues a command with the interval window as sender and tag 0
    std::function<void(const QString &text)> addOrder;
    // writes the settings file; an empty text on success, else the error message
    std::function<QString()> saveSettings;
};


// The settings of a run as times: planned start and stop, phase lengths and delays.
struct RunPlan {
    TDateTime start = 0;
    TDateTime stop = 0;
    TDateTime measure = 0;  // M, length of a measuring phase (days)
    TDateTime standBy = 0;  // S, length of a stand-by phase
    TDateTime data = 0;     // DI, between two data requests
    TDateTime delay = 0;    // D, measuring start to the first data request
    TDateTime zeroLead = 0; // Z, zero adjustment start before the measuring start
    bool zeroAdjust = false;
};
// The plan of the run settings in ProgPara; nothing when a date or time text is invalid.
std::optional<RunPlan> ReadRunPlan(const TPara &para);

// The interval measurement run: start checks, the schedule of zero adjustment, measuring and
// stand-by phases, the data requests while measuring, the end by time or by the operator.
// The run's state lives in ProgPara (saved with the settings), so it outlives this object:
// a new scheduler continues a run, working off missed phase changes one per tick. Only the
// repeat guard of the mode commands and the progress and end of a zero adjustment are kept here.
class IntervalScheduler {
public:
    static constexpr double kRepeatGuardSeconds = 5.0;

    explicit IntervalScheduler(IntervalServices services);

    struct StartOutcome {
        bool started = false;
        QString failures; // the collected texts of the failed checks
    };
    // The Start button: checks, opens the files, computes the times and starts the run. A
    // failure is reported as an alarm; the caller shows it in a message box as well.
    StartOutcome Start();
    // The Stop button ("Ende durch Bediener") and the end time ("Endezeitpunkt erreicht").
    void End(const QString &text);
    static QString OperatorEndText() { return QStringLiteral("Ende durch Bediener"); }
    static QString EndTimeText() { return QStringLiteral("Endezeitpunkt erreicht"); }

    // The run's part of the window tick: the end time and the phase decisions. Returns the
    // end text when the run ended in this tick.
    std::optional<QString> Tick();

    // Reply handler: a completed measured-value reply gives one data line.
    void HandleReply(int status, const QString &reply, int tag);
    // Link up or down while a run is active: one line in the log file.
    void SetOnOffLine(bool online);

    bool active() const;
    // The run decides by the instrument's state as the status poll reports it. With the
    // cyclic poll switched off ("AskTime"), the run asks for the state itself at the poll
    // period, so that its phases still follow the instrument; and it asks once after the
    // instrument answered its zero command.
    static QString StateRequest() { return QStringLiteral("GIS"); }
    TDateTime repeatGuard() const { return guard_; }
    bool zeroAdjustFinished() const { return zeroFinished_; }
    const IntervalFileWriter &files() const { return files_; }

private:
    void command(int mode, TDateTime now);
    void log(const QString &text);
    void enterMeasuring(const RunPlan &plan);
    void tickWaiting(const RunPlan &plan, TDateTime now);
    void tickMeasuring(const RunPlan &plan, TDateTime now);
    void tickZeroAdjust(const RunPlan &plan, TDateTime now);
    void pollState(TDateTime now);

    // A zero adjustment may end before any status poll sees it. Once the instrument answered
    // "SAM;8" the run asks for the state itself; measuring seen after that is taken as a zero
    // adjustment that has already ended.
    enum class ZeroCommand { None, Sent, Answered, StateSeen };
    bool shortZeroAdjustEnded() const;

    IntervalServices services_;
    IntervalFileWriter files_;
    TDateTime guard_ = 0;
    bool zeroFinished_ = false;
    ZeroCommand zeroCommand_ = ZeroCommand::None;
    TDateTime nextStatePoll_ = 0;
};

} // namespace kt350
