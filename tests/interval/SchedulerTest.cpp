// The interval run against an instrument stand-in, on a manual clock.
#include "interval/IntervalTimes.h"
#include "IntervalWorld.h"

#include <gtest/gtest.h>

#include <map>

namespace kt350::test {
namespace {

constexpr double kTick = 0.03;    // seconds between window ticks
constexpr double kFollow = 1.5;   // the stand-in's delay in following a mode command
constexpr double kEps = 0.005;    // rounding of day counts
constexpr double kOneTick = kTick + kEps;          // a decision falls on the first tick at or after its moment
constexpr double kFollowed = kFollow + 2 * kTick + kEps; // ... and a phase change once the instrument followed

struct Event {
    const char *text;
    TDateTime at;
};

// Each log line has the expected text and lies within `slack` seconds after its moment.
void ExpectLog(const std::vector<FileLine> &log, const std::vector<Event> &expected, double slack)
{
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].text, QString::fromUtf8(expected[i].text));
        const double late = Seconds(log[i].time, expected[i].at);
        EXPECT_GE(late, -0.001) << MomentText(log[i].time).toStdString();
        EXPECT_LE(late, slack) << MomentText(log[i].time).toStdString();
    }
}

std::vector<SentOrder> ModeCommands(const std::vector<SentOrder> &orders)
{
    std::vector<SentOrder> out;
    for (const auto &o : orders)
        if (o.text.startsWith(QLatin1String("SAM;")))
            out.push_back(o);
    return out;
}

void ExpectCommands(const std::vector<SentOrder> &sent, const std::vector<Event> &expected, double slack)
{
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].text, QString::fromUtf8(expected[i].text));
        const double late = Seconds(sent[i].time, expected[i].at);
        EXPECT_GE(late, -0.001);
        EXPECT_LE(late, slack);
    }
}

// The worked example's day, started at 09:59 and ending at 12:40: three cycles of zero
// adjustment, measuring and stand-by, from 10:00, 11:10 and 12:20.
std::vector<Event> WorkedExampleLog()
{
    return {{"Start Intervallmessung KT350, Seriennr. 2041", At(9, 59)},
            {"Nullabgleich", At(10, 0)},
            {"Messen", At(10, 3)},
            {"Bereitschaft", At(10, 13)},
            {"Nullabgleich", At(11, 10)},
            {"Messen", At(11, 13)},
            {"Bereitschaft", At(11, 23)},
            {"Nullabgleich", At(12, 20)},
            {"Messen", At(12, 23)},
            {"Bereitschaft", At(12, 33)},
            {"Endezeitpunkt erreicht", At(12, 40)}};
}

// Its mode commands, each at the moment of its phase; the last one ends the run in stand-by.
std::vector<Event> WorkedExampleModeCommands()
{
    return {{"SAM;8", At(10, 0)}, {"SAM;4", At(10, 3)}, {"SAM;2", At(10, 13)},
            {"SAM;8", At(11, 10)}, {"SAM;4", At(11, 13)}, {"SAM;2", At(11, 23)},
            {"SAM;8", At(12, 20)}, {"SAM;4", At(12, 23)}, {"SAM;2", At(12, 33)},
            {"SAM;2", At(12, 40)}};
}

TEST(IntervalRun, WorkedExampleCycleAfterCycle)
{
    IntervalWorld w;
    w.state.ProgPara.PiStopDate = QStringLiteral("07.12.2026");
    w.state.ProgPara.PiStopTime = QStringLiteral("12:40:00");
    ASSERT_TRUE(w.run->Start().started);
    EXPECT_TRUE(w.state.ProgPara.PiOnOff);
    w.runUntil(At(12, 45));

    const double slack = kFollowed;
    ExpectLog(w.log(), WorkedExampleLog(), slack);
    // every mode command once, at its moment: the stand-in follows within the guard time
    ExpectCommands(ModeCommands(w.orders), WorkedExampleModeCommands(), kOneTick);
    EXPECT_EQ(w.ends, std::vector<QString>{QStringLiteral("Endezeitpunkt erreicht")});
    EXPECT_FALSE(w.state.ProgPara.PiOnOff);

    // data requests: from measuring start + 10 s every 5 s, only while measuring
    const TDateTime measuring[][2] = {{At(10, 3), At(10, 13)}, {At(11, 13), At(11, 23)}, {At(12, 23), At(12, 33)}};
    const auto gmv = w.ordersNamed(QStringLiteral("GMV"));
    size_t next = 0;
    for (const auto &phase : measuring) {
        SCOPED_TRACE(MomentText(phase[0]).toStdString());
        ASSERT_LT(next, gmv.size());
        EXPECT_NEAR(Seconds(gmv[next].time, phase[0] + 10 * kSecond), 0, kOneTick);
        size_t count = 0;
        for (; next < gmv.size() && gmv[next].time < phase[1]; ++next, ++count) {
            EXPECT_GE(gmv[next].time, phase[0] + 10 * kSecond - kMillisecond);
            if (count > 0) {
                const double gap = Seconds(gmv[next].time, gmv[next - 1].time);
                EXPECT_GE(gap, 5.0 - 0.001);
                EXPECT_LE(gap, 5.0 + kOneTick);
            }
        }
        EXPECT_GE(count, 115u);
        EXPECT_LE(count, 119u);
    }
    EXPECT_EQ(next, gmv.size()) << "a data request outside a measuring phase";

    // one data line per reply, with the arrival time; the first one at 10:03:10
    const QStringList data = w.data();
    ASSERT_EQ(size_t(data.size()), 3 + gmv.size());
    EXPECT_EQ(data[3], QStringLiteral("07.12.26;10:03:10;00001234;00000567;23.5;45.6;1013.2"));
    for (const QString &line : data)
        EXPECT_FALSE(line.contains(QLatin1String(";00000000;00000000;"))) << "asked after the measuring phase";
}

// Pressing Start before or after the planned start: a = the later of the two.
TEST(IntervalRun, ScheduleBeginsAtTheLaterOfPlannedStartAndNow)
{
    struct Row {
        TDateTime pressed;
        bool zeroAdjust;
        TDateTime zeroAt, measureAt;
        const char *firstCommand;
        TDateTime firstAt;
    } rows[] = {
        {At(9, 59), true, At(10, 0), At(10, 3), "SAM;8", At(10, 0)},
        {At(10, 30), true, At(10, 30), At(10, 33), "SAM;8", At(10, 30)},
        {At(10, 30), false, 0, At(10, 30), "SAM;4", At(10, 30)},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(MomentText(r.pressed).toStdString());
        IntervalWorld w;
        w.clock.set(r.pressed);
        w.state.ProgPara.PiZeroAdjust = r.zeroAdjust;
        ASSERT_TRUE(w.run->Start().started);
        const TPara &p = w.state.ProgPara;
        EXPECT_NEAR(Seconds(p.PitStartZeroAdjust, r.zeroAt), 0, 0.001);
        EXPECT_NEAR(Seconds(p.PitStartMeasure, r.measureAt), 0, 0.001);
        EXPECT_NEAR(Seconds(p.PitNextData, r.measureAt + 10 * kSecond), 0, 0.001);
        EXPECT_NEAR(Seconds(p.PitStartStandBy, r.measureAt + 600 * kSecond), 0, 0.001);
        w.runUntil(r.measureAt + 20 * kSecond);
        const auto commands = ModeCommands(w.orders);
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands[0].text, QString::fromUtf8(r.firstCommand));
        EXPECT_NEAR(Seconds(commands[0].time, r.firstAt), 0, kOneTick);
        EXPECT_EQ(p.PiSollStatus, StateMeasuring);
    }
}

TEST(IntervalRun, StartChecksCollectTheirTexts)
{
    struct Row {
        const char *name;
        std::function<void(IntervalWorld &)> setup;
        QString failures; // empty: the run starts
    } rows[] = {
        {"data interval equal to measuring interval",
         [](IntervalWorld &w) { w.state.ProgPara.PiDataInterval = QStringLiteral("00:10:00"); },
         QStringLiteral("Messintervall ist kleiner als Speicherintervall ")},
        {"stop equal to start",
         [](IntervalWorld &w) { w.state.ProgPara.PiStopDate = QStringLiteral("07.12.2026"); w.state.ProgPara.PiStopTime = QStringLiteral("10:00:00"); },
         QStringLiteral(" Stop-Datum ist früher als Start-Datum ")},
        {"two failures in order",
         [](IntervalWorld &w) {
             w.state.ProgPara.PiStopDate = QStringLiteral("06.12.2026");
             w.state.ProgPara.PiDataInterval = QStringLiteral("00:11:00");
         },
         QStringLiteral(" Stop-Datum ist früher als Start-Datum Messintervall ist kleiner als Speicherintervall ")},
        {"no file name", [](IntervalWorld &w) { w.state.ProgPara.PiFilename.clear(); },
         QStringLiteral("Keinen Dateinamen angegeben ")},
        {"zero lead longer than stand-by", [](IntervalWorld &w) { w.state.ProgPara.PiZeroBeforeMeasure = 3601; },
         QStringLiteral("Nullungszeit ist größer als Standby-Zeit ")},
        {"the same lead without zero adjustment",
         [](IntervalWorld &w) {
             w.state.ProgPara.PiZeroBeforeMeasure = 3601;
             w.state.ProgPara.PiZeroAdjust = false;
         },
         QString()},
        {"log folder missing",
         [](IntervalWorld &w) { w.state.ProgPara.PDebugPath = w.dir.filePath(QStringLiteral("fehlt")); },
         QStringLiteral(" Datei >>%1/fehlt/Kampagne.txt<< konnte nicht geöffnet werden!")},
        {"invalid stop date", [](IntervalWorld &w) { w.state.ProgPara.PiStopDate = QStringLiteral("31.02.2026"); },
         QStringLiteral(" Ungültige Datums- oder Zeitangabe ")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        IntervalWorld w;
        r.setup(w);
        const QString expected = r.failures.contains(QLatin1String("%1")) ? r.failures.arg(w.dir.path()) : r.failures;
        const auto outcome = w.run->Start();
        EXPECT_EQ(outcome.failures, expected);
        EXPECT_EQ(outcome.started, expected.isEmpty());
        EXPECT_EQ(w.state.ProgPara.PiOnOff, expected.isEmpty());
        EXPECT_EQ(w.alarmed(expected.trimmed()), !expected.isEmpty());
        w.runUntil(At(10, 1));
        EXPECT_EQ(w.orders.empty(), !expected.isEmpty());
    }
}

TEST(IntervalRun, CommandRepeatedEveryFiveSecondsWhileTheInstrumentDoesNotFollow)
{
    for (bool zeroAdjust : {true, false}) {
        SCOPED_TRACE(zeroAdjust);
        IntervalWorld w;
        w.instrument.obeys = false;
        w.state.ProgPara.PiZeroAdjust = zeroAdjust;
        ASSERT_TRUE(w.run->Start().started);
        w.runUntil(At(10, 1));
        const auto commands = ModeCommands(w.orders);
        ASSERT_EQ(commands.size(), 12u);
        for (size_t i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(commands[i].text, zeroAdjust ? QStringLiteral("SAM;8") : QStringLiteral("SAM;4"));
            if (i > 0) {
                const double gap = Seconds(commands[i].time, commands[i - 1].time);
                EXPECT_GT(gap, 5.0);
                EXPECT_LE(gap, 5.0 + kOneTick);
            }
        }
        EXPECT_EQ(w.state.ProgPara.PiSollStatus, StateNone);
        EXPECT_EQ(w.log().size(), 1u); // only the start line
        EXPECT_TRUE(w.ordersNamed(QStringLiteral("GMV")).empty());
    }
}

TEST(IntervalRun, EndTimeDuringMeasuring)
{
    IntervalWorld w;
    w.state.ProgPara.PiStopDate = QStringLiteral("07.12.2026");
    w.state.ProgPara.PiStopTime = QStringLiteral("10:05:00");
    ASSERT_TRUE(w.run->Start().started);
    w.runUntil(At(10, 4, 59));
    ASSERT_EQ(w.state.ProgPara.PiSollStatus, StateMeasuring);
    const size_t before = w.orders.size();
    w.runUntil(At(10, 10));
    ASSERT_EQ(w.orders.size(), before + 1);
    EXPECT_EQ(w.orders.back().text, QStringLiteral("SAM;2"));
    EXPECT_NEAR(Seconds(w.orders.back().time, At(10, 5)), 0, kOneTick);
    EXPECT_FALSE(w.state.ProgPara.PiOnOff);
    EXPECT_EQ(w.state.ProgPara.PiSollStatus, StateNone);
    ASSERT_FALSE(w.log().empty());
    EXPECT_EQ(w.log().back().text, QStringLiteral("Endezeitpunkt erreicht"));
    EXPECT_EQ(w.ends.size(), 1u);
}

TEST(IntervalRun, OperatorEnd)
{
    IntervalWorld w;
    ASSERT_TRUE(w.run->Start().started);
    w.runUntil(At(10, 4));
    w.run->End(IntervalScheduler::OperatorEndText());
    EXPECT_EQ(w.orders.back().text, QStringLiteral("SAM;2"));
    EXPECT_FALSE(w.state.ProgPara.PiOnOff);
    const size_t before = w.orders.size();
    w.runUntil(At(10, 20));
    EXPECT_EQ(w.orders.size(), before);
    EXPECT_EQ(w.log().back().text, QStringLiteral("Ende durch Bediener"));
}

TEST(IntervalRun, LinkDownStopsCommandsAndIsLogged)
{
    IntervalWorld w;
    w.run->SetOnOffLine(false); // no run yet: nothing to log
    ASSERT_TRUE(w.run->Start().started);
    w.runUntil(At(10, 4));
    ASSERT_EQ(w.state.ProgPara.PiSollStatus, StateMeasuring);
    w.state.DeviceOnline = false;
    w.run->SetOnOffLine(false);
    const size_t before = w.orders.size();
    w.runUntil(At(10, 20)); // past the stand-by moment
    EXPECT_EQ(w.orders.size(), before);
    EXPECT_EQ(w.state.ProgPara.PiSollStatus, StateMeasuring);
    EXPECT_NEAR(Seconds(w.state.ProgPara.PitStartStandBy, At(10, 13)), 0, 0.001);

    w.state.DeviceOnline = true;
    w.run->SetOnOffLine(true);
    w.runUntil(At(10, 21));
    const auto log = w.log();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[3].text, QStringLiteral("Keine Verbindung zu KT350!"));
    EXPECT_NEAR(Seconds(log[3].time, At(10, 4)), 0, kOneTick);
    EXPECT_EQ(log[4].text, QStringLiteral("Verbindung zu KT350 erhalten"));
    EXPECT_EQ(log[5].text, QStringLiteral("Bereitschaft"));
    EXPECT_NEAR(Seconds(log[5].time, At(10, 20)), kFollow, 2 * kTick + kEps);
}

// With the status poll switched off, the run asks for the state itself and still follows it.
TEST(IntervalRun, AsksForTheStateWhenTheStatusPollIsOff)
{
    IntervalWorld w;
    w.state.ProgPara.PDateCycle = false;
    w.instrument.polled = false;
    ASSERT_TRUE(w.run->Start().started);
    w.runUntil(At(10, 14));
    const auto log = w.log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].text, QStringLiteral("Nullabgleich"));
    EXPECT_EQ(log[2].text, QStringLiteral("Messen"));
    EXPECT_EQ(log[3].text, QStringLiteral("Bereitschaft"));
    EXPECT_NEAR(Seconds(log[3].time, At(10, 13)), 2.5, 1.0); // the next request after the change
    const auto requests = w.ordersNamed(QStringLiteral("GIS"));
    ASSERT_GT(requests.size(), 2u);
    EXPECT_NEAR(Seconds(requests[1].time, requests[0].time), 2.0, kOneTick);

    // with the poll on, the run leaves the asking to the main window, but for one request
    // after each answered zero command
    IntervalWorld polled;
    ASSERT_TRUE(polled.run->Start().started);
    polled.runUntil(At(10, 14));
    const auto asked = polled.ordersNamed(QStringLiteral("GIS"));
    const auto zeroCommands = polled.ordersNamed(QStringLiteral("SAM;8"));
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(zeroCommands.size(), 1u);
    EXPECT_NEAR(Seconds(asked[0].time, zeroCommands[0].time), 0, kOneTick);
}

// A zero adjustment shorter than the status poll period: the poll sees stand-by before and
// measuring after it, never the zero adjustment itself. Measuring seen after the instrument
// answered "SAM;8" counts as an ended zero adjustment: every phase is logged once per cycle,
// and the instrument is told to zero once per cycle, never again during stand-by.
TEST(IntervalRun, ZeroAdjustmentShorterThanTheStatusPoll)
{
    IntervalWorld w;
    w.state.ProgPara.PiStopDate = QStringLiteral("07.12.2026");
    w.state.ProgPara.PiStopTime = QStringLiteral("12:40:00");
    w.instrument.pollSeconds = 2.0;
    w.instrument.followSeconds = 0.1;
    w.instrument.zeroSeconds = 0.3;
    ASSERT_TRUE(w.run->Start().started);
    w.runUntil(At(12, 45));

    const double slack = 0.1 + 2.0 + 2 * kTick + kEps; // following, then the next poll
    ExpectLog(w.log(), WorkedExampleLog(), slack);
    ExpectCommands(ModeCommands(w.orders), WorkedExampleModeCommands(), kOneTick);
}

// The window was closed while measuring; when it opens again, the missed phase changes are
// worked off one per tick and the data requests start from now.
TEST(IntervalRun, ClosedWindowCaughtUp)
{
    struct Row {
        TDateTime reopened;
        double follow;
        std::vector<const char *> caughtUp; // log lines written while catching up
        TDateTime nextZero;                // the next zero adjustment after catching up
    } rows[] = {
        {At(11, 5), kFollow, {"Bereitschaft"}, At(11, 10)},
        {At(11, 5), 0.0, {"Bereitschaft"}, At(11, 10)},
        {At(12, 5), kFollow, {"Bereitschaft", "Nullabgleich", "Messen", "Bereitschaft"}, At(12, 20)},
        {At(12, 5), 0.0, {"Bereitschaft", "Nullabgleich", "Messen", "Bereitschaft"}, At(12, 20)},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(MomentText(r.reopened).toStdString() + " follow " + std::to_string(r.follow));
        IntervalWorld w;
        w.instrument.followSeconds = r.follow;
        ASSERT_TRUE(w.run->Start().started);
        w.runUntil(At(10, 5));
        ASSERT_EQ(w.state.ProgPara.PiSollStatus, StateMeasuring);
        w.run.reset(); // the window closes
        w.passWithoutTicks(r.reopened);
        w.makeScheduler(); // and opens again
        const size_t logBefore = w.log().size();
        const size_t gmvBefore = w.ordersNamed(QStringLiteral("GMV")).size();
        w.runUntil(r.reopened + 60 * kSecond);

        const auto log = w.log();
        ASSERT_EQ(log.size(), logBefore + r.caughtUp.size());
        std::map<qint64, int> changesPerTick;
        for (size_t i = 0; i < r.caughtUp.size(); ++i) {
            EXPECT_EQ(log[logBefore + i].text, QString::fromUtf8(r.caughtUp[i]));
            EXPECT_LT(Seconds(log[logBefore + i].time, r.reopened), 30.0);
            ++changesPerTick[std::llround(log[logBefore + i].time * 86400000.0)];
        }
        for (const auto &[ms, changes] : changesPerTick)
            EXPECT_EQ(changes, 1) << "several phase changes in one tick";
        // no burst of data requests for the missed time
        EXPECT_LE(w.ordersNamed(QStringLiteral("GMV")).size() - gmvBefore, 2u);
        EXPECT_EQ(w.state.ProgPara.PiSollStatus, StateStandBy);
        EXPECT_NEAR(Seconds(w.state.ProgPara.PitStartZeroAdjust, r.nextZero), 0, 0.001);
        EXPECT_NEAR(Seconds(w.state.ProgPara.PitStartMeasure, r.nextZero + 180 * kSecond), 0, 0.001);

        // and the schedule goes on as planned
        w.runUntil(r.nextZero + 200 * kSecond);
        const auto later = w.log();
        ASSERT_EQ(later.size(), log.size() + 2);
        EXPECT_EQ(later[log.size()].text, QStringLiteral("Nullabgleich"));
        EXPECT_EQ(later[log.size() + 1].text, QStringLiteral("Messen"));
        EXPECT_NEAR(Seconds(later[log.size() + 1].time, r.nextZero + 180 * kSecond), 0, kOneTick);
    }
}

// The run's state is saved with the settings when it starts and at program end; a program
// started again from that file continues the run.
TEST(IntervalRun, RestartFromSavedSettingsContinues)
{
    IntervalWorld w;
    ASSERT_TRUE(w.run->Start().started);
    ASSERT_TRUE(w.settings.ParaSaved);
    w.runUntil(At(10, 5));
    ASSERT_EQ(w.state.ProgPara.PiSollStatus, StateMeasuring);
    const TPara before = w.state.ProgPara;
    ASSERT_TRUE(w.settings.SaveSettings()); // program end
    w.run.reset();

    // a new program: defaults first, then the file
    w.state.ProgPara = TPara{};
    w.settings.LoadSettings();
    ASSERT_TRUE(w.settings.ParaReadOk) << w.settings.ParaReadReport.toStdString();
    const TPara &p = w.state.ProgPara;
    EXPECT_TRUE(p.PiOnOff);
    EXPECT_EQ(p.PiSollStatus, StateMeasuring);
    EXPECT_EQ(p.PiLogdat, before.PiLogdat);
    EXPECT_EQ(p.PiMessdat, before.PiMessdat);
    for (auto [loaded, saved] : {std::pair{p.PitStartMeasure, before.PitStartMeasure},
                                 {p.PitStartStandBy, before.PitStartStandBy},
                                 {p.PitStartZeroAdjust, before.PitStartZeroAdjust},
                                 {p.PitNextData, before.PitNextData}})
        EXPECT_NEAR(Seconds(loaded, saved), 0, 0.001);

    w.makeScheduler();
    w.passWithoutTicks(At(10, 6));
    w.runUntil(At(11, 14));
    const auto log = w.log();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[3].text, QStringLiteral("Bereitschaft"));
    EXPECT_NEAR(Seconds(log[3].time, At(10, 13)), kFollow, 2 * kTick + kEps);
    EXPECT_EQ(log[4].text, QStringLiteral("Nullabgleich"));
    EXPECT_NEAR(Seconds(log[4].time, At(11, 10)), kFollow, 2 * kTick + kEps);
    EXPECT_EQ(log[5].text, QStringLiteral("Messen"));
    // data requests went on from now after the restart, every 5 s
    const auto gmv = w.ordersNamed(QStringLiteral("GMV"), At(10, 6));
    ASSERT_FALSE(gmv.empty());
    EXPECT_NEAR(Seconds(gmv.front().time, At(10, 6)), 0, kOneTick);
}

} // namespace
} // namespace kt350::test
