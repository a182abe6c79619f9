#include "status/MainWindowLogic.h"
#include "core/UiText.h"

#include "core/ProgramVersion.h"
#include "interval/StoredRun.h"
#include "link/StatusPanels.h"
#include "world/ChildLogic.h"
#include "world/ProgramWorld.h"

#include <algorithm>
#include <cmath>

namespace kt350 {

MainWindowLogic::MainWindowLogic(ProgramWorld &world, MainWindowView &view, DeviceStatusView &statusView,
                                 const QString &lockDirectory)
    : world_(world)
    , view_(view)
    , status_(world, statusView,
              DeviceStatus::Hooks{
                  [this](bool online) { world_.windows.SetOnOffLine(online); },
                  [this] { ReinitWindowTexts(); },
                  [this] {
                      // an active run advances only while its window is open: its open flag in the
                      // settings file is older than the run when the program did not end normally
                      world_.windows.Reopen([this](WindowId id) {
                          const TPara &p = world_.state.ProgPara;
                          return p.Client[static_cast<size_t>(id)].Open || (id == WinInterval && p.PiOnOff);
                      });
                  },
              })
    , instance_(QStringLiteral("KT350_PROG"), lockDirectory)
{
    ProgramState &state = world_.state;
    QString version;
    state.ProgVersion = GetFileVersion(version) ? version : QString();
    world_.panels.setTickInterval(30);
    OrderDispatcher &d = world_.dispatcher;
    d.setDecoder([this](const QString &reply) { status_.DecodeReply(reply); });
    d.setOnlineStateHandler([this](bool online) {
        syncIdlePolls();
        status_.SetOnlineState(online);
        syncIdlePolls();
    });
    d.setReplyHandler(WinMain, [this](int status, const QString &reply, int tag) { status_.HandleReply(status, reply, tag); });
}

MainWindowLogic::~MainWindowLogic()
{
    OrderDispatcher &d = world_.dispatcher;
    d.setDecoder({});
    d.setOnlineStateHandler({});
    d.setReplyHandler(WinMain, {});
    instance_.release();
}

QString MainWindowLogic::SysConfWarning()
{
    return UiText("Die hier angebotenen Einstellungen und Werte können zu Fehlfunktionen des Gerätes führen.\n"
                  "Bitte nur nach Rücksprache mit dem Hersteller und mit äußerster Vorsicht verändern.");
}

void MainWindowLogic::ReadCommandLine(const QStringList &arguments)
{
    ProgramState &state = world_.state;
    state.ExpertMode = false;
    for (const QString &arg : arguments)
        if (arg.compare(QLatin1String("Technik"), Qt::CaseInsensitive) == 0)
            state.ExpertMode = true;
    world_.settings.SettingsFilePath = SettingsFileFromArguments(arguments);
    arguments_ = arguments;
}

void MainWindowLogic::Shown()
{
    if (applied_)
        return;
    world_.state.WindowOpen[WinMain] = true;
    ApplySettings(true);
    view_.initTexts();
}

void MainWindowLogic::ReinitWindowTexts()
{
    view_.initToolWindowTexts();
    if (world_.state.WindowOpen[WinMain])
        view_.initTexts();
    world_.windows.ReinitTexts();
}

void MainWindowLogic::updateServiceEntries()
{
    view_.setSysConfEnabled(world_.windows.IsRegistered(WinSystemConfig) && world_.state.ProgPara.PService);
}

void MainWindowLogic::ApplySettings(bool first)
{
    ProgramState &state = world_.state;
    view_.setTimersEnabled(false);
    syncIdlePolls(); // with the settings that were in force until now
    state.DeviceType = DeviceUnknown;

    world_.settings.LoadSettings();
    if (world_.settings.ParaReadOk) {
        view_.applyLanguage(state.ProgPara.PLanguage);
        view_.initTexts();
    } else {
        view_.showMessage(world_.settings.ParaReadReport);
    }
    if (closing_)
        return; // closed from outside while the message was shown

    if (first) {
        view_.initTexts();
        world_.messages.ReportInfo(UiText("Programm KT350 gestartet"));
        const QString notice = SettingsFileNotice(arguments_, world_.settings.EffectiveFilePath());
        if (!notice.isEmpty())
            world_.messages.ReportEvent(notice, true);
        if (!instance_.acquire()) {
            // Another instance runs: it owns the port and the settings file. This one
            // touches neither and ends as soon as the event loop runs.
            secondInstance_ = true;
            view_.showMessage(UiText("Anwendung KT350 läuft bereits!\nEin zweiter Start ist nicht möglich"));
            view_.quitSoon();
            return;
        }
    }

    world_.transport.ConnectPort();
    updateServiceEntries();

    if (first) {
        view_.placeWindow(state.ProgPara.Client[WinMain]);
        world_.AddOrder(WinMain, QStringLiteral("GID"), 0);
        for (int id = 1; id < kWindowCount; ++id) {
            state.WindowOpen[static_cast<size_t>(id)] = false;
            if (id == WinSysMessages && state.ProgPara.Client[static_cast<size_t>(id)].Open)
                view_.openSysMessages();
        }
        ResumeStoredRun(state, world_.clock, world_.messages, world_.traffic);
        status_.SetReopenPending(true);
    }

    switchTftpServer();
    applied_ = true;
    syncIdlePolls();
    view_.setTimersEnabled(true);
}

void MainWindowLogic::switchTftpServer()
{
    world_.tftp.ApplySetting(world_.state.ProgPara.PTFTP);
}

void MainWindowLogic::syncIdlePolls()
{
    const TDateTime now = world_.now();
    if (pollsIdle_ && lastTick_ > 0)
        status_.SkipIdlePolls(lastTick_, idleSince_, now, kTickMs);
    const bool idle = status_.PollsIdle();
    if (idle && !pollsIdle_)
        idleSince_ = now;
    pollsIdle_ = idle;
}

void MainWindowLogic::Tick()
{
    // A tick never overlaps another one: a modal dialog opened inside a tick runs its own
    // event loop, and the ticks that fall due meanwhile are skipped.
    if (inTick_ || !applied_ || closing_)
        return;
    inTick_ = true;
    syncIdlePolls();
    const TDateTime now = world_.now();
    if (lastTick_ > 0)
        world_.panels.TickPanels(lastTick_, now); // the ticks slept through count too
    else
        world_.panels.TickPanels();
    lastTick_ = now;
    status_.Tick();
    world_.windows.Tick();
    world_.tftp.Tick();
    inTick_ = false;
}

int MainWindowLogic::TicksUntilDue() const
{
    if (!applied_ || closing_)
        return -1;
    const bool everyTick = status_.IntervalLedOutdated() || (status_.ReopenPending() && world_.state.DeviceOnline) ||
                           world_.windows.NeedsTick() || world_.tftp.Busy();
    if (everyTick || lastTick_ <= 0)
        return 1;
    // the first tick strictly after the poll time; a hair of rounding may make it one early,
    // which then does nothing and asks again
    int due = -1;
    if (!pollsIdle_) {
        const double ms = (status_.PollTime() - lastTick_) / kMillisecond;
        if (ms < 0)
            return 1;
        due = std::max(1, static_cast<int>(std::floor((ms - 1e-6) / kTickMs)) + 1);
    }
    // the data panel is counted down by the ticks slept through and needs only the one that
    // switches it off
    const int dataOff = world_.panels.TicksUntilDataOff(lastTick_);
    if (dataOff > 0 && (due < 0 || dataOff < due))
        due = dataOff;
    return due;
}

void MainWindowLogic::OpenClient(WindowId id)
{
    if (id == WinSysMessages) {
        view_.openSysMessages();
        return;
    }
    if (id == WinSystemConfig && !world_.windows.frame(id) && !world_.state.ExpertMode && !view_.askOkCancel(SysConfWarning()))
        return;
    world_.windows.Open(id);
}

void MainWindowLogic::StatusBarPressed(int x, bool ctrl)
{
    if (world_.state.ExpertMode && ctrl && x < 40)
        OpenClient(WinServiceCounters);
}

bool MainWindowLogic::CloseQuery(bool ask)
{
    if (closing_)
        return true;
    return secondInstance_ || !ask || !world_.state.ProgPara.PFragenbeiEnde
           || view_.askYesNo(UiText("Programm wirklich beenden?"));
}

void MainWindowLogic::Shutdown()
{
    if (closing_)
        return;
    closing_ = true;
    view_.setTimersEnabled(false);
    if (secondInstance_) {
        // this instance never took the port or the settings file
        view_.closeSysMessages();
        return;
    }
    ProgramState &state = world_.state;
    world_.messages.ReportEvent(UiText("Programm beendet"), false);
    view_.storeGeometry(state.ProgPara.Client[WinMain]);
    for (int id = 0; id < kWindowCount; ++id)
        state.ProgPara.Client[static_cast<size_t>(id)].Open = state.WindowOpen[static_cast<size_t>(id)];
    if (state.WindowOpen[WinSysMessages])
        view_.closeSysMessages();
    world_.windows.CloseAll();
    if (world_.settings.SaveSettings()) {
        saveFailure_.clear();
    } else {
        saveFailure_ = world_.settings.LastError;
        world_.messages.ReportEvent(saveFailure_, true);
    }
    world_.traffic.CloseTrafficLog();
    world_.transport.OpenPort(QString());
    instance_.release();
}

} // namespace kt350
