#pragma once

#include "status/DeviceStatus.h"
#include "status/MainWindowView.h"
#include "world/ClientWindows.h"
#include "world/SingleInstance.h"

#include <QStringList>

namespace kt350 {

class ProgramWorld;

// The main window's logic: command line, start-up (ApplySettings), the 30 ms tick, opening the
// child windows, and the shutdown steps. The window builds widgets and forwards its events here.
class MainWindowLogic {
public:
    MainWindowLogic(ProgramWorld &world, MainWindowView &view, DeviceStatusView &statusView,
                    const QString &lockDirectory = QString());
    ~MainWindowLogic();

    // Creation of the main window: expert switch and settings file from the command line.
    void ReadCommandLine(const QStringList &arguments);
    // The main window is shown for the first time.
    void Shown();
    void ApplySettings(bool first);
    void ReinitWindowTexts();

    static constexpr int kTickMs = 30;
    // The 30 ms tick (Timer1): status-bar countdowns, status polling, the open windows' ticks.
    void Tick();
    // Timer1 sleeps while no tick has anything to do. The number of tick periods after the last
    // tick at which the next one is due: 1 while the interval LED is to be updated, windows wait
    // to be reopened, an open window needs its tick or firmware transfers run; else the first tick after the status poll
    // time (unless the poll has nothing to do) or the one that switches the data panel off,
    // whichever comes first. -1 when nothing is due, before the settings are applied and at the
    // end. Ticks before that moment change nothing (a tick counts the data panel down by the
    // ticks slept through, and idle polls are caught up), so a timer that sleeps until then (and
    // is asked again after every event) gives the same outcomes as one that ticks every 30 ms.
    int TicksUntilDue() const;
    // Program time of the last tick (0 before the first one).
    TDateTime LastTick() const { return lastTick_; }

    // Opens a child window or brings it to the front; the system configuration only after the
    // operator confirmed the warning (unless in expert mode).
    void OpenClient(WindowId id);
    // The operator's request to close: false when the closing question was answered No.
    bool CloseQuery(bool ask);
    // Closing: logs, stores every window's state, closes the windows, saves the settings,
    // closes the traffic log and the port.
    void Shutdown();
    // Opens the counters window when the status bar is pressed with Ctrl near its left edge.
    void StatusBarPressed(int x, bool ctrl);

    DeviceStatus &deviceStatus() { return status_; }
    bool applied() const { return applied_; }
    bool closing() const { return closing_; }
    bool isSecondInstance() const { return secondInstance_; }
    // Why the settings file could not be saved at the end (path and reason); empty when saved.
    const QString &SaveFailure() const { return saveFailure_; }

    static QString SysConfWarning();

private:
    void updateServiceEntries();
    void switchTftpServer();
    // The timer sleeps through the ticks whose status poll has nothing to do (online without
    // cyclic status reading). Before anything that may end that, and at every tick, the poll
    // time is moved on as those ticks would have done.
    void syncIdlePolls();

    ProgramWorld &world_;
    MainWindowView &view_;
    DeviceStatus status_;
    SingleInstance instance_;
    bool applied_ = false;
    bool inTick_ = false;
    TDateTime lastTick_ = 0;
    bool pollsIdle_ = false;
    TDateTime idleSince_ = 0;
    bool closing_ = false;
    bool secondInstance_ = false;
    QStringList arguments_;
    QString saveFailure_;
};

} // namespace kt350
