// What a program start does with the interval run found in the settings file.
#include "interval/StoredRun.h"
#include "interval/IntervalTimes.h"
#include "IntervalWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kt350::test {
namespace {

// A run started at 10:00 and measuring since 10:03, as the settings file keeps it.
struct StoredRunWorld : IntervalWorld {
    StoredRunWorld()
    {
        EXPECT_TRUE(run->Start().started);
        runUntil(At(10, 5));
        EXPECT_EQ(state.ProgPara.PiSollStatus, StateMeasuring);
    }
};

TEST(StoredRun, PartsThatCannotBeUsed)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char *name;
        std::function<void(TPara &)> damage;
        QStringList parts;
    } rows[] = {
        {"as saved", [](TPara &) {}, {}},
        {"unreadable dates", [](TPara &p) { p.PiStartDate = QStringLiteral("00.00.0000"); p.PiStopTime = QStringLiteral("x"); },
         {QStringLiteral("Start"), QStringLiteral("Stop")}},
        {"data interval as long as the measuring phase",
         [](TPara &p) { p.PiDataInterval = p.PiMeasureInterval; }, {QStringLiteral("Messintervall")}},
        {"zero lead longer than stand-by", [](TPara &p) { p.PiStandByInterval = QStringLiteral("00:02:00"); },
         {QStringLiteral("Standby-Intervall")}},
        {"unreadable spans",
         [](TPara &p) { p.PiMeasureInterval.clear(); p.PiStandByInterval = QStringLiteral("1h"); p.PiDataInterval.clear(); },
         {QStringLiteral("Messintervall"), QStringLiteral("Standby-Intervall"), QStringLiteral("Speicherintervall")}},
        {"phase times never computed", [](TPara &p) { p.PitStartMeasure = 0; }, {QStringLiteral("Phasenzeiten")}},
        {"next data time not a number", [](TPara &p) { p.PitNextData = nan; }, {QStringLiteral("Phasenzeiten")}},
        {"time left beyond any date", [](TPara &p) { p.PitMeasureTime = 1e300; }, {QStringLiteral("Phasenzeiten")}},
        {"zero adjustment time missing", [](TPara &p) { p.PitStartZeroAdjust = 0; }, {QStringLiteral("Phasenzeiten")}},
        {"no zero adjustment, none planned",
         [](TPara &p) { p.PiZeroAdjust = false; p.PitStartZeroAdjust = 0; }, {}},
        {"phase that a run never has", [](TPara &p) { p.PiSollStatus = 1; }, {QStringLiteral("Phase")}},
        {"no log file", [](TPara &p) { p.PiLogdat.clear(); }, {QStringLiteral("Dateiname")}},
        {"no data file", [](TPara &p) { p.PiMessdat = QStringLiteral(" "); }, {QStringLiteral("Dateiname")}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        StoredRunWorld w;
        r.damage(w.state.ProgPara);
        EXPECT_EQ(UnusableStoredRunParts(w.state.ProgPara), r.parts);

        // at start-up: a usable run goes on with the interruption in its log; another one is
        // not active, one alarm names its parts, and its log gets nothing
        const auto logBefore = ReadLines(w.state.ProgPara.PiLogdat);
        w.clock.set(At(11, 0));
        ResumeStoredRun(w.state, w.clock, w.messages, w.traffic);
        EXPECT_EQ(w.state.ProgPara.PiOnOff, r.parts.isEmpty());
        EXPECT_EQ(w.messageCount(QStringLiteral("Intervallmessung")), r.parts.isEmpty() ? 0 : 1);
        if (!r.parts.isEmpty()) {
            EXPECT_TRUE(w.alarmed(StoredRunRefusedText(r.parts)));
            EXPECT_EQ(ReadLines(w.state.ProgPara.PiLogdat), logBefore);
            EXPECT_EQ(w.state.ProgPara.PiSollStatus, StateNone);
        }
    }
}

// The interruption runs from the later of the last log line and the last data line to now.
TEST(StoredRun, InterruptionFromTheLastLineToNow)
{
    StoredRunWorld w;
    const TPara &p = w.state.ProgPara;
    const auto lastData = [&] {
        const QString line = w.data().last();
        return *ParseRunDate(line.left(8)) + *ParseRunTime(line.mid(9, 8));
    };
    ASSERT_GT(w.data().size(), 3);
    const TDateTime dataTime = lastData();
    EXPECT_GT(Seconds(dataTime, At(10, 5)), -5.1); // a data line every 5 s
    EXPECT_LE(Seconds(dataTime, At(10, 5)), 0.0);
    ASSERT_TRUE(LastRunLineTime(p));
    EXPECT_EQ(*LastRunLineTime(p), dataTime);

    // a log line after the last data line (the link went down)
    w.clock.set(At(10, 5, 30, 250));
    w.run->SetOnOffLine(false);
    ASSERT_TRUE(LastRunLineTime(p));
    EXPECT_NEAR(Seconds(*LastRunLineTime(p), At(10, 5, 30, 250)), 0, 0.0005);

    w.clock.set(At(14, 0));
    ResumeStoredRun(w.state, w.clock, w.messages, w.traffic);
    const auto log = w.log();
    EXPECT_EQ(log.back().text, QStringLiteral("Unterbrechung vom 07.12.2026 10:05:30 bis 07.12.2026 14:00:00"));
    EXPECT_EQ(log.back().time, At(14, 0));
    EXPECT_TRUE(p.PiOnOff);

    // a long data file: its last line is found at its end
    w.clock.set(At(14, 0, 5));
    QString many;
    for (int i = 0; i < 20000; ++i)
        many += QStringLiteral("07.12.26;14:00:05;00001234;00000567;23.5;45.6;1013.2\r\n");
    {
        QFile f(p.PiMessdat);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(many.toLatin1());
    }
    ASSERT_TRUE(LastRunLineTime(p));
    EXPECT_NEAR(Seconds(*LastRunLineTime(p), At(14, 0, 5)), 0, 0.0005);

    // files that are gone: the beginning is unknown
    ASSERT_TRUE(QFile::remove(p.PiLogdat));
    ASSERT_TRUE(QFile::remove(p.PiMessdat));
    EXPECT_FALSE(LastRunLineTime(p));
    EXPECT_EQ(InterruptionText(std::nullopt, At(15, 0)), QStringLiteral("Unterbrechung bis 07.12.2026 15:00:00"));
}

} // namespace
} // namespace kt350::test
