/*
 * Drives MainWindowLogic against fake views, a fake serial port and fake child windows, and checks
 * the order and effect of its calls. Each child window is a FakeFrame whose RecordingLogic appends
 * entries such as "tick 3" or "show 12" to one shared journal. A test can then see which windows
 * were created, shown, ticked, switched online or closed, and in what order. The fixture points
 * the settings file and the program folder into a temporary directory, writes settings files there
 * and registers a factory for eight window ids. take() filters the journal by prefix and empties
 * it between the steps of a test.
 */
#include "FakeMainView.h"
#include "FakeStatusView.h"
#include "core/IniFile.h"
#include "link/StatusPanels.h"
#include "link/Telegram.h"
#include "status/MainWindowLogic.h"
#include "support/FakeSerialPort.h"
#include "support/TextFileLines.h"
#include "world/ChildLogic.h"
#include "world/ProgramWorld.h"

#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace kt350;

namespace {

// A child window: its logic writes into the shared journal, its frame records the policy.
struct RecordingLogic : ChildLogic {
    // The journal is held by reference and owned by the fixture, so every window writes into one
    // list. The fixture declares the journal before the frames, so the frames are destroyed first.
    RecordingLogic(ProgramWorld &world, WindowId id, QStringList &journal) : ChildLogic(world, id), journal(journal) {}
    void Tick() override { journal << QStringLiteral("tick %1").arg(id()); }
    // Writes "on <id>" or "off <id>", so the prefix "on" collects only the switches to online.
    void SetOnOffLine(bool online) override { journal << QStringLiteral("%1 %2").arg(online ? "on" : "off").arg(id()); }
    void InitFormVC() override { journal << QStringLiteral("texts %1").arg(id()); }
    void Shown() override { journal << QStringLiteral("shown %1").arg(id()); }
    void Closing() override { journal << QStringLiteral("closing %1").arg(id()); }
    QStringList &journal;
};

// Stands in for a window frame: it owns the window's logic, logs show, normal and raise, and
// reports itself minimised from a flag that tests set directly.
struct FakeFrame : ClientFrame {
    FakeFrame(ProgramWorld &world, WindowId id, QStringList &journal, ClientWindows &clients)
        : logic_(world, id, journal), journal(journal), clients(clients) {}
    ChildLogic &logic() override { return logic_; }
    void showFrame() override { journal << QStringLiteral("show %1").arg(logic_.id()); }
    void showNormalFrame() override { minimized = false; journal << QStringLiteral("normal %1").arg(logic_.id()); }
    void raiseFrame() override { journal << QStringLiteral("raise %1").arg(logic_.id()); }
    bool isMinimizedFrame() const override { return minimized; }
    // Runs the logic's Closing hook first and only then tells the registry that the id is closed.
    // After that, the tests expect WindowOpen to be false and no more ticks for that id.
    void closeFrame() override
    {
        logic_.Closing();
        clients.Closed(logic_.id());
    }
    RecordingLogic logic_;
    QStringList &journal;
    ClientWindows &clients;
    // Only showNormalFrame clears this flag; a test sets it to make the next OpenClient restore
    // the window.
    bool minimized = false;
};

class MainWindowLogicTest : public ::testing::Test {
protected:
    // Sends the settings file and ProgDir (with a trailing slash) into the temporary directory
    // before any test writes settings.
    MainWindowLogicTest()
    {
        world.settings.SettingsFilePath = dir.filePath(QStringLiteral("KT350.INI"));
        world.state.ProgDir = dir.path() + QLatin1Char('/');
    }

    // Writes a whole settings file with the serial port, ConfirmClose=0 and DebugPath set to the
    // temporary directory, followed by `text` verbatim, for example [CLIENT_n] open flags. It
    // writes Latin-1 with CRLF line ends. A failing ASSERT_TRUE returns only from this helper, not
    // from the calling test.
    void writeSettings(const QString &text, const QString &serialPort = QStringLiteral("COM3"))
    {
        QFile f(world.settings.SettingsFilePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // arg() fills %1, %2 and %3 in argument order, so serialPort lands on SerialPort=%3 even
        // though that key comes first in the string.
        f.write(QStringLiteral("[General]\r\nSerialPort=%3\r\nConfirmClose=0\r\n[FileAndPath]\r\nDebugPath=%1\r\n%2")
                    .arg(dir.path(), text, serialPort)
                    .toLatin1());
    }

    // Each factory call counts in `created`, replaces the frame stored for that id and gives the
    // registry a raw pointer while the fixture keeps ownership. A second creation of the same id
    // would destroy the earlier frame.
    void registerAll()
    {
        for (WindowId id : {WinDeviceSettings, WinStoredFiles, WinLiveDisplay, WinSystemConfig, WinServiceCounters, WinManualMode,
                            WinTextConfig, WinInterval})
            world.windows.Register(id, [this](WindowId which) {
                ++created[which];
                frames[which] = std::make_unique<FakeFrame>(world, which, journal, world.windows);
                return frames[which].get();
            });
    }

    // A run as its start saved it, measuring since 11:10 on the clock's day (09.12.2025); the
    // window's open flag is from before the run. Its files end with lines of 11:15:05.
    QString storedRun(const QString &changes)
    {
        // Writes the run's log, whose last line is 11:10:00, and its data file: a header, then two
        // records ending at 11:15:05. It then returns an [Intermittend] section with Active=1 that
        // points at both files.
        const QString log = dir.filePath(QStringLiteral("Lauf.txt"));
        const QString data = dir.filePath(QStringLiteral("Lauf.CSV"));
        writeFile(log, QStringLiteral("09.12.2025;11:00:00,000  ;Start Intervallmessung KT350, Seriennr. 2041\r\n"
                                      "09.12.2025;11:10:00,120  ;Messen\r\n"));
        writeFile(data, QStringLiteral("Start Intervallmessung KT350, Seriennr. 2041\r\nDatum;Zeit\r\n  ; \r\n"
                                       "09.12.25;11:15:00;00001234;00000567;23.5;45.6;1013.2\r\n"
                                       "09.12.25;11:15:05;00001234;00000567;23.5;45.6;1013.2\r\n"));
        // Open=0 under [CLIENT_12] is the stale flag, so any reopening of the interval window must
        // come from the active run itself.
        QString run = QStringLiteral("[CLIENT_12]\r\nOpen=0\r\n[Intermittend]\r\nStartDate=09.12.2025\r\nStartTime=11:00:00\r\n"
                                     "StopDate=10.12.2025\r\nStopTime=11:00:00\r\nMInterval=00:10:00\r\nStInterval=01:00:00\r\n"
                                     "DInterval=00:00:05\r\nDDelay=10\r\nZeroAdjust=0\r\nFileName=Lauf\r\n"
                                     "LogFileName=%1\r\nMeasureFileName=%2\r\nActive=1\r\nRealStart=46000.5138888889\r\n"
                                     "RealMeasureTime=0.00625\r\nRealNextData=46000.4688657407\r\nRealStandBy=46000.4722222222\r\n"
                                     "RealStandByTime=0.0416666666666667\r\nRealZeroAdjust=0\r\nInterStatus=3\r\n")
                          .arg(log, data);
        // Each "key=value" between the `|` signs replaces that key's whole line. The pattern is
        // anchored at a line start by MultilineOption and stops before the \r. For example,
        // "LogFileName=" empties the value but keeps the line.
        for (const QString &change : changes.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            run.replace(QRegularExpression(QLatin1Char('^') + change.section(QLatin1Char('='), 0, 0) + QStringLiteral("=[^\r]*"),
                                           QRegularExpression::MultilineOption),
                        change);
        return run;
    }

    static void writeFile(const QString &name, const QString &text)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
    }

    // Counts message lines that contain both " ALARM: " and `needle` anywhere, so a single alarm
    // is counted once for each needle it contains.
    int alarms(const QString &needle) const
    {
        int n = 0;
        for (const auto &line : world.messages.lines())
            n += line.text.contains(QLatin1String(" ALARM: ")) && line.text.contains(needle) ? 1 : 0;
        return n;
    }

    // Returns the entries that start with `prefix`, in order, but clears the whole journal,
    // matched or not. An empty prefix returns every entry.
    QStringList take(const QString &prefix)
    {
        QStringList out;
        for (const QString &e : journal)
            if (e.startsWith(prefix))
                out << e;
        journal.clear();
        return out;
    }

    // Declaration order matters: dir comes before the paths built from it, port and clock before
    // the world that uses them, the views before logic, and journal before frames.
    QTemporaryDir dir;
    // The clock stands still unless a test advances it, so every time the logic stamps is derived
    // from this value.
    ManualClock clock{46000.5};
    FakeSerialPort port;
    ProgramWorld world{port, clock};
    FakeMainView view;
    FakeStatusView statusView;
    MainWindowLogic logic{world, view, statusView, dir.path()};
    QStringList journal;
    std::map<WindowId, int> created;
    // Owns each created frame; the window registry holds only raw pointers to them.
    std::map<WindowId, std::unique_ptr<FakeFrame>> frames;
};

TEST_F(MainWindowLogicTest, StartUpAppliesTheSettingsAndReopensTheWindowsWhenTheLinkComesUp)
{
    writeSettings(QStringLiteral("[CLIENT_2]\r\nOpen=1\r\n[CLIENT_3]\r\nOpen=1\r\n[CLIENT_4]\r\nOpen=1\r\n[CLIENT_5]\r\nOpen=1\r\n"
                                 "[CLIENT_7]\r\nOpen=1\r\n[CLIENT_12]\r\nOpen=1\r\n"));
    registerAll();
    // The settings path is set again after ReadCommandLine, so Shown reads the file written above
    // whatever the empty command line chose.
    logic.ReadCommandLine({});
    world.settings.SettingsFilePath = dir.filePath(QStringLiteral("KT350.INI"));
    logic.Shown();
    EXPECT_TRUE(view.timers);
    EXPECT_TRUE(view.journal.contains(QStringLiteral("place")));
    EXPECT_TRUE(view.sysMessages) << "the message window opens at once";
    EXPECT_TRUE(world.state.WindowOpen[WinMain]);
    EXPECT_EQ(world.state.ProgPara.PComPort, QStringLiteral("COM3"));
    // Shown queues exactly one order, the identification request starting with "GID;".
    ASSERT_EQ(world.state.OrderQueue.size(), 1u);
    EXPECT_TRUE(world.state.OrderQueue[0].TXData.startsWith("GID;"));
    EXPECT_TRUE(world.messages.lines().back().text.endsWith(QStringLiteral("Programm KT350 gestartet")));

    // offline: ticks reopen nothing
    logic.Tick();
    EXPECT_TRUE(created.empty());
    // the first tick with the link up reopens 3, 4, 5 and 12 in this order, not 7
    logic.deviceStatus().SetOnlineState(true);
    journal.clear();
    logic.Tick();
    EXPECT_EQ(take(QStringLiteral("show ")), (QStringList{QStringLiteral("show 3"), QStringLiteral("show 4"), QStringLiteral("show 5"),
                                                          QStringLiteral("show 12")}));
    EXPECT_FALSE(world.state.WindowOpen[WinServiceCounters]);
    logic.Tick();
    EXPECT_EQ(created.size(), 4u) << "reopened once only";
}

TEST_F(MainWindowLogicTest, TicksOnlineSwitchAndTextsFollowTheFixedOrders)
{
    writeSettings(QString());
    registerAll();
    logic.Shown();
    // The windows are opened in an order that matches none of the expected lists, so each list
    // reflects the logic's own fixed order.
    for (WindowId id : {WinInterval, WinManualMode, WinLiveDisplay, WinServiceCounters, WinStoredFiles, WinDeviceSettings})
        logic.OpenClient(id);
    journal.clear();
    logic.Tick();
    // Ticks go 3, 4, 7, 5, 10, 12, while the online switch below goes 3, 4, 5, 10, 7, 12 and the
    // texts go by ascending id. Each call keeps its own order.
    EXPECT_EQ(take(QStringLiteral("tick")), (QStringList{QStringLiteral("tick 3"), QStringLiteral("tick 4"), QStringLiteral("tick 7"),
                                                          QStringLiteral("tick 5"), QStringLiteral("tick 10"), QStringLiteral("tick 12")}));
    logic.deviceStatus().SetOnlineState(true);
    EXPECT_EQ(take(QStringLiteral("on")), (QStringList{QStringLiteral("on 3"), QStringLiteral("on 4"), QStringLiteral("on 5"),
                                                        QStringLiteral("on 10"), QStringLiteral("on 7"), QStringLiteral("on 12")}));
    view.journal.clear();
    logic.ReinitWindowTexts();
    // ReinitWindowTexts also refreshes the main view's own texts, logged as "texts 0".
    EXPECT_EQ(view.journal, QStringList{QStringLiteral("texts 0")});
    EXPECT_EQ(take(QStringLiteral("texts")), (QStringList{QStringLiteral("texts 3"), QStringLiteral("texts 4"),
                                                           QStringLiteral("texts 5"), QStringLiteral("texts 7"), QStringLiteral("texts 10"),
                                                           QStringLiteral("texts 12")}));
    // a closed window gets no more calls, and its replies are no longer delivered
    frames[WinLiveDisplay]->closeFrame();
    EXPECT_FALSE(world.state.WindowOpen[WinLiveDisplay]);
    journal.clear();
    logic.Tick();
    EXPECT_FALSE(take(QStringLiteral("tick")).contains(QStringLiteral("tick 5")));
}

TEST_F(MainWindowLogicTest, OpenOrRaiseAndTheGuardedSystemConfiguration)
{
    writeSettings(QString());
    registerAll();
    logic.Shown();
    logic.OpenClient(WinDeviceSettings);
    // The first open creates the frame, shows it and then calls the logic's Shown. A second open
    // reuses the frame and restores and raises it instead.
    EXPECT_EQ(take(QString()), (QStringList{QStringLiteral("show 3"), QStringLiteral("shown 3")}));
    logic.OpenClient(WinDeviceSettings);
    EXPECT_EQ(take(QString()), (QStringList{QStringLiteral("normal 3"), QStringLiteral("raise 3")}));
    EXPECT_EQ(created[WinDeviceSettings], 1);

    // the text configuration and the interval window are restored only when minimised, never raised
    logic.OpenClient(WinInterval);
    journal.clear();
    // Not minimised, so the second open only shows the window again.
    logic.OpenClient(WinInterval);
    EXPECT_EQ(take(QString()), QStringList{QStringLiteral("show 12")});
    frames[WinInterval]->minimized = true;
    logic.OpenClient(WinInterval);
    EXPECT_EQ(take(QString()), (QStringList{QStringLiteral("normal 12"), QStringLiteral("show 12")}));

    // view.answer is the reply the fake view gives to any question; false declines the warning
    // asked before the system configuration opens.
    view.answer = false;
    logic.OpenClient(WinSystemConfig);
    EXPECT_FALSE(world.state.WindowOpen[WinSystemConfig]);
    EXPECT_TRUE(view.journal.last().startsWith(QStringLiteral("ask Die hier angebotenen Einstellungen")));
    world.state.ExpertMode = true;
    // Counts the view's journal entries, so the next open can prove that no question was added.
    const qsizetype questions = view.journal.size();
    logic.OpenClient(WinSystemConfig);
    EXPECT_TRUE(world.state.WindowOpen[WinSystemConfig]);
    EXPECT_EQ(view.journal.size(), questions) << "no question in expert mode";

    EXPECT_FALSE(world.windows.Open(WinSpreadsheetExport))
        << "nothing registered for the spreadsheet export";
}

TEST_F(MainWindowLogicTest, ShutdownStoresEveryWindowsStateAndSavesTheSettings)
{
    writeSettings(QStringLiteral("[CLIENT_4]\r\nOpen=1\r\n"));
    registerAll();
    logic.Shown();
    logic.OpenClient(WinDeviceSettings);
    logic.OpenClient(WinInterval);
    // With PFragenbeiEnde set and the answer No, a user's close is refused. CloseQuery(false)
    // closes without asking.
    world.state.ProgPara.PFragenbeiEnde = true;
    view.answer = false;
    EXPECT_FALSE(logic.CloseQuery(true));
    EXPECT_TRUE(view.timers) << "No keeps the program running";
    EXPECT_TRUE(logic.CloseQuery(false)) << "a close from outside does not ask";

    journal.clear();
    // Shutdown closes the two open windows in the order 3, 12, stops the timers, closes the port
    // and logs the end before saving.
    logic.Shutdown();
    EXPECT_FALSE(view.timers);
    EXPECT_EQ(take(QStringLiteral("closing")), (QStringList{QStringLiteral("closing 3"), QStringLiteral("closing 12")}));
    EXPECT_FALSE(world.state.WindowOpen[WinDeviceSettings]);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(world.messages.lines().back().text.endsWith(QStringLiteral("Programm beendet")));

    IniFile ini;
    ASSERT_TRUE(ini.load(world.settings.SettingsFilePath));
    EXPECT_EQ(ini.readString(QStringLiteral("CLIENT_3"), QStringLiteral("Open")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("CLIENT_12"), QStringLiteral("Open")), QStringLiteral("1"));
    // Window 4 was marked open in the file, but the link never came up to reopen it.
    EXPECT_EQ(ini.readString(QStringLiteral("CLIENT_4"), QStringLiteral("Open")), QStringLiteral("0")) << "not reopened, so closed";
    EXPECT_EQ(ini.readString(QStringLiteral("CLIENT_0"), QStringLiteral("WinPosTop")), QStringLiteral("77"));
}

// A run that was active when the program was killed: the open flag of its window in the
// settings file is older than the run. At start-up the window opens all the same when the link
// comes up, and the run's log records the interruption, from the last line of its files to now.
TEST_F(MainWindowLogicTest, ActiveStoredRunReopensItsWindowAndLogsTheInterruption)
{
    writeSettings(storedRun(QString()));
    registerAll();
    logic.Shown();
    // PiOnOff true means the stored run was taken as active at start.
    EXPECT_TRUE(world.state.ProgPara.PiOnOff);
    const QStringList log = test::ReadLines(world.state.ProgPara.PiLogdat);
    ASSERT_EQ(log.size(), 3);
    // The interruption is appended as the log's third line. It runs from the data file's last
    // record, 11:15:05, to the clock's current time.
    EXPECT_EQ(log[2], QStringLiteral("09.12.2025;12:00:00,000  ;Unterbrechung vom 09.12.2025 11:15:05 bis 09.12.2025 12:00:00"));
    EXPECT_EQ(alarms(QStringLiteral("Intervallmessung")), 0);

    logic.deviceStatus().SetOnlineState(true);
    journal.clear();
    logic.Tick();
    EXPECT_EQ(take(QStringLiteral("show ")), QStringList{QStringLiteral("show 12")});
    EXPECT_TRUE(world.state.WindowOpen[WinInterval]);
}

// A stored run whose times or file names cannot be used is not active: one alarm names what
// is wrong, its window stays closed and its log gets nothing.
TEST_F(MainWindowLogicTest, UnusableStoredRunIsNotActive)
{
    // 31.02.2025 is not a date and LogFileName is emptied, so a single alarm lists both problems,
    // Start and Dateiname.
    writeSettings(storedRun(QStringLiteral("StartDate=31.02.2025|LogFileName=")));
    registerAll();
    logic.Shown();
    EXPECT_FALSE(world.state.ProgPara.PiOnOff);
    EXPECT_EQ(alarms(QStringLiteral("Intervallmessung")), 1);
    EXPECT_EQ(alarms(QStringLiteral("Gespeicherte Intervallmessung wird nicht fortgesetzt, unbrauchbare Angaben: Start, Dateiname")), 1);
    // The log keeps its two original lines, so nothing was appended to it.
    EXPECT_EQ(test::ReadLines(dir.filePath(QStringLiteral("Lauf.txt"))).size(), 2);

    logic.deviceStatus().SetOnlineState(true);
    journal.clear();
    logic.Tick();
    EXPECT_TRUE(take(QStringLiteral("show ")).isEmpty());
}

// The program settings switch from a working port to one that is missing: the status bar,
// the main window's values and the open windows go offline at once, as with a pulled cable,
// instead of showing the last values as live.
TEST_F(MainWindowLogicTest, SwitchingToAMissingPortTakesTheLinkOfflineAtOnce)
{
    writeSettings(QString());
    registerAll();
    logic.Shown();
    logic.OpenClient(WinLiveDisplay);
    // Advances the clock one dispatcher tick at a time, at most ten times, until the first
    // telegram has been written.
    for (int i = 0; i < 10 && port.writes.empty(); ++i) {
        clock.advanceMs(OrderDispatcher::kTickMs);
        world.dispatcher.tick();
    }
    ASSERT_FALSE(port.writes.empty());
    // An identification reply takes the link online.
    port.feed(FrameTelegram(QStringLiteral("TID;4711;1.2.3;2.0.1;1;")));
    world.dispatcher.tick();
    ASSERT_TRUE(world.state.DeviceOnline);
    ASSERT_EQ(world.panels.panel(PanelOnline).Text, QStringLiteral("Online"));
    journal.clear();

    writeSettings(QString(), QStringLiteral("COM4"));
    // Every later open of the port fails with this error text.
    port.failOpen = true;
    port.openError = QStringLiteral("COM-Port COM4 nicht gefunden");
    // Switches to COM4. The failed open shows by the next dispatcher tick, which takes the link
    // offline.
    logic.ApplySettings(false);
    EXPECT_EQ(world.state.ProgPara.PComPort, QStringLiteral("COM4"));
    world.dispatcher.tick();
    EXPECT_FALSE(world.state.DeviceOnline);
    EXPECT_EQ(world.panels.panel(PanelOnline).Text, QStringLiteral("Offline"));
    EXPECT_EQ(world.panels.panel(PanelPort).Text, QStringLiteral("COM4"));
    EXPECT_NE(statusView.valueFont, colors::Black) << "the main window's values are shown as not live";
    // The live display (5) was open, so it is the window that must be switched offline.
    EXPECT_TRUE(journal.contains(QStringLiteral("off 5"))) << journal.join(QLatin1Char(',')).toStdString();
}

} // namespace
