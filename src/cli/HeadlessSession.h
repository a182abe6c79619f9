#pragma once

#include "cli/HeadlessViews.h"
#include "status/DeviceStatus.h"
#include "world/ProgramWorld.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace kt350 {

class Clock;
class LinkDriver;
class SerialPort;

// The program without its main window: the world over one port and clock, the settings of a
// settings file, the link driven by the event loop and the device status logic of the main
// window over a view that keeps its panel texts. The commands open the logic of the program's
// windows in it and run the event loop until they are done.
class HeadlessSession {
public:
    static constexpr int kTickMs = 30;
    static constexpr int kConnectTimeoutMs = 12000;

    HeadlessSession(SerialPort &port, const Clock &clock);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession &) = delete;
    HeadlessSession &operator=(const HeadlessSession &) = delete;

    // Reads the settings file (never writes it: a copy is read) and takes `port` instead of
    // its port when not empty. A missing file leaves the defaults. False with `error` when the
    // file exists but could not be read.
    bool LoadSettings(const QString &settingsFile, const QString &port, QString &error);
    // Opens the port (a port that another program holds is refused with its message) and
    // waits for the instrument's identity and status. False with `error` otherwise.
    bool Connect(QString &error);
    // Runs the event loop, with the open windows' tick every 30 ms, until `done` or the time
    // is up (timeoutMs < 0: no limit). True when `done`.
    bool RunUntil(const std::function<bool()> &done, int timeoutMs = -1);
    // Opens the window of `logic` in the world's window set (it stays the caller's).
    void Register(ChildLogic &logic);
    bool Open(WindowId id) { return world_.windows.Open(id); }
    // The state and fault texts in the program language now in use.
    void ReloadTexts() { status_.InitTexts(); }
    // Closes every open window and forgets them: before their logic ends.
    void CloseWindows();

    ProgramWorld &world() { return world_; }
    const ProgramWorld &world() const { return world_; }
    ProgramState &state() { return world_.state; }
    const HeadlessStatusView &statusView() const { return statusView_; }
    // The last TIS and TMH replies (empty before).
    const QString &lastStatusReply() const { return lastTis_; }
    const QString &lastClimateReply() const { return lastTmh_; }

private:
    ProgramWorld world_;
    HeadlessStatusView statusView_;
    DeviceStatus status_;
    std::unique_ptr<LinkDriver> driver_;
    std::vector<std::unique_ptr<HeadlessFrame>> frames_;
    std::unique_ptr<QTemporaryDir> settingsCopy_;
    QString lastTis_;
    QString lastTmh_;
};

} // namespace kt350
