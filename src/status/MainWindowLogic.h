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

    // The 30 ms tick (Timer1): status-bar countdowns, status polling, the open windows' ticks.
    void Tick();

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
    ClientWindows &clients() { return clients_; }
    bool applied() const { return applied_; }
    bool closing() const { return closing_; }
    bool isSecondInstance() const { return secondInstance_; }

    static const QString &SysConfWarning();

private:
    void updateServiceEntries();
    void switchTftpServer();

    ProgramWorld &world_;
    MainWindowView &view_;
    ClientWindows clients_;
    DeviceStatus status_;
    SingleInstance instance_;
    bool applied_ = false;
    bool inTick_ = false;
    bool closing_ = false;
    bool secondInstance_ = false;
};

} // namespace kt350
