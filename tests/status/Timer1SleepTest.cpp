// The main window's 30 ms tick sleeps while nothing is due. The same program run with a tick
// every 30 ms and with the sleeping tick must write the same telegrams at the same times.
#include "FakeMainView.h"
#include "FakeStatusView.h"
#include "link/Telegram.h"
#include "status/MainWindowLogic.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

using namespace kt350;

namespace {

// The instrument's answers, 20 ms after a telegram; nothing while it is away.
std::optional<QString> Answer(const QByteArray &telegram)
{
    static const std::map<QByteArray, QString> answers = {
        {"GID", QStringLiteral("TID;4711;1.2.3;;KT350V2")},
        {"GIS", QStringLiteral("TIS;01:02:03;2;0;750;0;0;1;1;1;0;57;")},
        {"GMH", QStringLiteral("TMH;235;456;0;10132;0;0;")},
        {"SAM", QStringLiteral("TAM;4;")},
    };
    const auto it = answers.find(telegram.left(3));
    if (it == answers.end())
        return std::nullopt;
    return it->second;
}

struct ProgramRun {
    std::vector<std::pair<qint64, QByteArray>> writes; // ms since the start, telegram
    std::vector<std::pair<qint64, bool>> onlineChanges;
    std::vector<std::pair<qint64, int>> dataPanelChanges; // the "Data" panel lit (1) or dark (0)
    int ticks = 0;
};

struct Scenario {
    const char *settings;                     // [General] keys
    std::vector<std::pair<qint64, int>> clicks; // ms, mode button
};

// With the status read every 2 s: a mode button at 5 s.
const Scenario kStatusRead{"AskTime=1\r\nTimeCycle=2\r\n", {{5000, 4}}};
// Without cyclic status reading the polls have nothing to do online; a mode button while the
// instrument is away takes the link down.
const Scenario kNoStatusRead{"AskTime=0\r\nTimeCycle=2\r\n", {{5000, 4}, {9000, 2}}};

// 20 s of program time, counted in whole milliseconds: online, the instrument away from 8 s to
// 14 s, then back.
ProgramRun RunProgram(const Scenario &scenario, bool sleepingTick)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("KT350.INI"));
    QFile file(ini);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\r\nSerialPort=COM3\r\nConfirmClose=0\r\n");
    file.write(scenario.settings);
    file.close();

    ManualClock clock;
    const TDateTime start = clock.now();
    FakeSerialPort port;
    ProgramWorld world(port, clock);
    world.state.ProgDir = dir.path() + QLatin1Char('/');
    world.settings.SettingsFilePath = ini;
    FakeMainView mainView;
    FakeStatusView statusView;
    MainWindowLogic logic(world, mainView, statusView, dir.path());

    ProgramRun run;
    qint64 t = 0;
    std::multimap<qint64, QString> replies;
    size_t answered = 0;
    bool wasOnline = false;
    int dataLit = 0;
    qint64 lastTick = 0; // the tick timer starts with the settings applied, at 0 ms
    const auto setTime = [&] { clock.set(start + static_cast<double>(t) * kMillisecond); };

    logic.Shown();
    for (t = 0; t <= 20000; ++t) {
        setTime();
        for (auto it = replies.begin(); it != replies.end() && it->first <= t; it = replies.erase(it))
            port.feed(FrameTelegram(it->second));
        world.dispatcher.tick();
        for (; answered < port.writes.size(); ++answered) {
            const QByteArray &w = port.writes[answered];
            run.writes.emplace_back(t, w);
            const bool away = t >= 8000 && t < 14000;
            if (const auto a = Answer(w); a && !away)
                replies.emplace(t + 20, *a);
        }
        for (const auto &[at, button] : scenario.clicks)
            if (t == at)
                logic.deviceStatus().ModeButtonClicked(button);
        if (world.state.DeviceOnline != wasOnline) {
            wasOnline = world.state.DeviceOnline;
            run.onlineChanges.emplace_back(t, wasOnline);
        }

        bool due = false;
        if (!sleepingTick) {
            due = t > 0 && t % MainWindowLogic::kTickMs == 0;
        } else {
            // asked again after every event, as the program does before its event loop sleeps;
            // the tick stays on its 30 ms grid
            const int n = logic.TicksUntilDue();
            if (n > 0) {
                qint64 next = lastTick + qint64(n) * MainWindowLogic::kTickMs;
                while (next < t)
                    next += MainWindowLogic::kTickMs;
                due = next == t && t > 0;
            }
        }
        if (due) {
            logic.Tick();
            lastTick = t;
            ++run.ticks;
        }
        if (world.panels.panel(PanelData).Art != dataLit) {
            dataLit = world.panels.panel(PanelData).Art;
            run.dataPanelChanges.emplace_back(t, dataLit);
        }
    }
    return run;
}

std::ptrdiff_t Sent(const ProgramRun &run, const char *head)
{
    return std::count_if(run.writes.begin(), run.writes.end(), [&](const auto &w) { return w.second.startsWith(head); });
}

void ExpectSameOutcomes(const ProgramRun &ticking, const ProgramRun &sleeping)
{
    EXPECT_EQ(sleeping.writes, ticking.writes);
    EXPECT_EQ(sleeping.onlineChanges, ticking.onlineChanges);
    // the data panel lights with every telegram and goes dark after its 100 ms at the same ticks
    EXPECT_EQ(sleeping.dataPanelChanges, ticking.dataPanelChanges);
    EXPECT_EQ(ticking.ticks, 20000 / MainWindowLogic::kTickMs);
}

TEST(Timer1Sleep, SleepingTickWritesTheSameTelegramsAtTheSameTimes)
{
    const ProgramRun ticking = RunProgram(kStatusRead, false);
    const ProgramRun sleeping = RunProgram(kStatusRead, true);

    // the scenario did what it should: polls, the mode command, offline probes, back online
    EXPECT_GE(Sent(ticking, "GIS"), 5);
    EXPECT_GE(Sent(ticking, "GMH"), 3);
    EXPECT_EQ(Sent(ticking, "SAM;4"), 1);
    EXPECT_EQ(ticking.onlineChanges.size(), 3u);
    EXPECT_GE(ticking.dataPanelChanges.size(), 20u);

    ExpectSameOutcomes(ticking, sleeping);
    // and it slept most of the time
    EXPECT_LT(sleeping.ticks * 3, ticking.ticks);
}

TEST(Timer1Sleep, IdlePollsAreSleptThroughAndTheProbesStillComeOnTime)
{
    const ProgramRun ticking = RunProgram(kNoStatusRead, false);
    const ProgramRun sleeping = RunProgram(kNoStatusRead, true);

    // offline from the unanswered mode command on, probing on the poll times until it is back
    EXPECT_GE(Sent(ticking, "SAM;2"), 1);
    EXPECT_EQ(ticking.onlineChanges.size(), 3u);
    EXPECT_GE(Sent(ticking, "GID"), 4);

    ExpectSameOutcomes(ticking, sleeping);
    // online without cyclic reading it slept through the polls: a few ticks for the data panel
    EXPECT_LT(sleeping.ticks * 10, ticking.ticks);
}

} // namespace
