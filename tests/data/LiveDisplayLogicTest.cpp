/*
 * Checks LiveDisplayLogic against a fake window and message view in a ProgramWorld driven by a
 * manual clock. Polling puts GMV orders into the shared order queue, depending on the online flag,
 * the info switch kept in the window's Tag1, the state index and the interval PRefMeas. Replies
 * fill the figures, samples, graph and statistics. Further tests cover colours, the state panel,
 * interval entry, status texts going to the message log, and the proposed graph file. The fixture
 * timestamps each new order at the clock time of the tick that queued it.
 */
#include "LiveDisplayFakes.h"

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "core/WindowIds.h"
#include "data/LiveDisplayLogic.h"
#include "link/SysMessageLog.h"
#include "support/FakeMessageView.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <gtest/gtest.h>

using namespace kt350;
using kt350::test::FakeMessageView;
using kt350::test::FakeLiveDisplayView;

namespace {

// These state indices have the table texts "Bereitschaft" and "Messen", as the state panel test
// shows.
constexpr int kStandBy = 2;
constexpr int kMeasuring = 3;

// One live display on a manual clock in its own world; its orders stay in the queue.
struct LiveDisplayFixture : ::testing::Test {
    // Members are initialised in declaration order, so clock and port exist before world takes
    // them, and world exists before state and logic refer to it; reordering the fields would hand
    // the constructors unbuilt objects.
    LiveDisplayFixture() : world(port, clock), state(world.state), logic(world, view)
    {
        world.messages.setView(&front);
        state.WindowOpen[WinLiveDisplay] = true;
        state.DeviceOnline = true;
        state.StateIndex = kMeasuring;
        state.ProgPara.PRefMeas = 1.0f;
        state.ProgPara.Client[WinLiveDisplay].Tag1 = 1;
    }

    // the GMV orders of window 5 in the queue, and when each was enqueued
    int gmvCount()
    {
        collect();
        return static_cast<int>(orderTimes.size());
    }
    void collect()
    {
        // Only orders past seen are taken, so each order is timestamped once, with the clock time
        // at which collect runs, which is right after the tick that queued it.
        for (size_t i = seen; i < state.OrderQueue.size(); ++i) {
            const TOrder &o = state.OrderQueue[i];
            EXPECT_EQ(o.Sender, WinLiveDisplay);
            EXPECT_EQ(o.TXTag, 0);
            EXPECT_TRUE(o.TXData.startsWith("GMV;")) << o.TXData.constData();
            orderTimes.push_back(clock.now());
        }
        seen = state.OrderQueue.size();
    }
    void clearOrders()
    {
        state.OrderQueue.clear();
        seen = 0;
        orderTimes.clear();
    }
    std::vector<SysMessageLine> messages() const { return {world.messages.lines().begin(), world.messages.lines().end()}; }

    // ticks every 30 ms for the given time
    void run(double seconds)
    {
        // The loop makes ceil(seconds · 1000 / 30) ticks: run(1.95) gives 65 ticks, ending at 1950
        // ms, and run(0.06) gives 2 ticks.
        for (double t = 0; t < seconds * 1000.0; t += 30) {
            clock.advanceMs(30);
            logic.Tick();
            collect();
        }
    }

    ManualClock clock;
    FakeSerialPort port;
    ProgramWorld world;
    ProgramState &state;
    FakeLiveDisplayView view;
    FakeMessageView front;
    LiveDisplayLogic logic;
    size_t seen = 0;
    std::vector<TDateTime> orderTimes;
};

} // namespace

// Each case sets Tag1 before Shown, so the switch is read afresh, then makes a single tick; only
// the online, switched-on, measuring case polls.
TEST_F(LiveDisplayFixture, PollsOnlyWhileOnlineSwitchedOnAndMeasuring)
{
    const struct {
        bool online;
        bool infoOn;
        int stateIndex;
        bool polls;
    } cases[] = {
        {true, true, kMeasuring, true}, {true, true, kStandBy, false}, {true, true, 1, false},
        {true, true, 4, false},         {true, false, kMeasuring, false}, {false, true, kMeasuring, false},
    };
    for (const auto &c : cases) {
        clearOrders();
        state.ProgPara.Client[WinLiveDisplay].Tag1 = c.infoOn ? 1 : 0;
        logic.Shown();
        state.DeviceOnline = c.online;
        state.StateIndex = c.stateIndex;
        logic.Tick();
        EXPECT_EQ(gmvCount(), c.polls ? 1 : 0) << c.online << c.infoOn << c.stateIndex;
    }
}

// Traced: the first poll sets the next time 2000 ms ahead, run(1.95) stops at 1950 ms, and
// run(0.06) polls at 2010 ms. Later polls fall at 4020, 6030, 8040 and 10050 ms, each 67 ticks
// after the last. The poll due at 12060 ms lies past the end of run(10) at 12030 ms, which gives
// 6.
TEST_F(LiveDisplayFixture, PollsEveryIntervalWhileMeasuring)
{
    state.ProgPara.PRefMeas = 2.0f;
    logic.Shown();
    logic.Tick(); // the first request goes out at once
    EXPECT_EQ(gmvCount(), 1);
    EXPECT_NEAR(logic.NextPollTime(), clock.now() + 2 * kSecond, 1e-9);
    run(1.95);
    EXPECT_EQ(gmvCount(), 1);
    run(0.06);
    EXPECT_EQ(gmvCount(), 2);
    run(10);
    EXPECT_EQ(gmvCount(), 6); // each period ends at the first 30 ms tick at or after it
    for (size_t i = 1; i < orderTimes.size(); ++i) {
        const double gap = (orderTimes[i] - orderTimes[i - 1]) / kSecond;
        EXPECT_GE(gap, 2.0 - 1e-6);
        EXPECT_LT(gap, 2.03);
    }
    // stand-by: nothing; back to measuring: at once
    state.StateIndex = kStandBy;
    run(5);
    EXPECT_EQ(gmvCount(), 6);
    state.StateIndex = kMeasuring;
    clock.advanceMs(30);
    logic.Tick();
    EXPECT_EQ(gmvCount(), 7);
}

// Switching off only stops polling, while switching on also clears the samples. Closing stores the
// switch in Tag1 as 1 or 0, and Shown reads 0 as off and both 1 and 300 as on.
TEST_F(LiveDisplayFixture, SwitchOffStopsPollingSwitchOnClearsAndPollsAtOnce)
{
    logic.Shown();
    logic.Tick();
    logic.HandleReply(10, QStringLiteral("TMV;0;00000100;7;0;00000200;7;"), 0);
    EXPECT_EQ(logic.Samples().size(), 1);
    logic.InfoSwitchChanged(false);
    run(3);
    EXPECT_EQ(gmvCount(), 1);
    EXPECT_EQ(logic.Samples().size(), 1); // off only stops the polling
    logic.InfoSwitchChanged(true);
    EXPECT_EQ(logic.Samples().size(), 0);
    logic.Tick();
    EXPECT_EQ(gmvCount(), 2);
    logic.Closing();
    EXPECT_EQ(state.ProgPara.Client[WinLiveDisplay].Tag1, 1);
    logic.InfoSwitchChanged(false);
    logic.Closing();
    EXPECT_EQ(state.ProgPara.Client[WinLiveDisplay].Tag1, 0);
    logic.Shown();
    EXPECT_FALSE(view.infoSwitch);
    state.ProgPara.Client[WinLiveDisplay].Tag1 = 300; // the default of a fresh settings file
    logic.Shown();
    EXPECT_TRUE(view.infoSwitch);
}

// Status 10 is a reply taken in; 11 and 14 leave everything unchanged. A figure that parses is
// shown right-aligned in 8 characters even when the reply gives no sample, and a figure that does
// not parse keeps the old text. Only complete replies add samples: ranges 3, 5, 6 and 6 give scale
// row 3 ("500k"), and the negative mean (12345 + 10) / 2 = 6177.5 is shown as 6178.
TEST_F(LiveDisplayFixture, RepliesFillFiguresAndGraph)
{
    logic.Shown();
    logic.GraphResized(400, 300);
    const struct {
        int status;
        const char *reply;
        const char *neg;
        const char *pos;
        int samples;
    } steps[] = {
        {10, "TMV;0;00012345;3;0;00000000;5;", "   12345", "       0", 1},
        {11, "TMV;0;00000001;3;0;00000002;5;", "   12345", "       0", 1}, // link lost
        {14, "TMV;0;00000001;3;0;00000002;5;", "   12345", "       0", 1}, // abandoned
        {10, "TSA;0;00000001;3;0;00000002;5;", "   12345", "       0", 1}, // another reply
        {10, "TMV;0;00000777;3;0;", "     777", "       0", 1},              // positive fields missing
        {10, "TMV;0;00000778;9;0;00000002;5;", "     778", "       2", 1}, // range outside the table
        {10, "TMV;0;xx;3;0;00000003;5;", "     778", "       3", 1},       // figure not a number
        {10, "TMV;0;00000010;6;0;00000020;6;", "      10", "      20", 2},
    };
    for (const auto &s : steps) {
        logic.HandleReply(s.status, QString::fromLatin1(s.reply), 0);
        EXPECT_EQ(view.negativeText, QString::fromLatin1(s.neg)) << s.reply;
        EXPECT_EQ(view.positiveText, QString::fromLatin1(s.pos)) << s.reply;
        EXPECT_EQ(logic.Samples().size(), s.samples) << s.reply;
    }
    ASSERT_TRUE(view.scene);
    EXPECT_EQ(view.scene->scaleRow, 3);
    EXPECT_EQ(view.scene->texts.front().text, QStringLiteral("500k"));
    EXPECT_EQ(view.negativeStatistics, QStringLiteral("Negativ  Min 10  Mittel 6178  Max 12345"));
    EXPECT_EQ(view.positiveStatistics, QStringLiteral("Positiv  Min 0  Mittel 10  Max 20"));
}

// Nothing is drawn before GraphResized gives the canvas a size. ClearGraph redraws the graph
// without curves and empties the statistics text.
TEST_F(LiveDisplayFixture, GraphIsDrawnOnlyOnceTheCanvasExists)
{
    logic.Shown();
    logic.HandleReply(10, QStringLiteral("TMV;0;00000100;7;0;00000200;7;"), 0);
    EXPECT_EQ(view.draws, 0);
    logic.GraphResized(500, 400);
    EXPECT_EQ(view.draws, 1);
    EXPECT_EQ(view.scene->size, QSize(500, 400));
    EXPECT_EQ(logic.Metrics().spanX, 100);
    EXPECT_EQ(logic.Metrics().spanY, 1000);
    logic.ClearGraph();
    EXPECT_EQ(view.draws, 2);
    EXPECT_TRUE(view.scene->curves.empty());
    EXPECT_TRUE(view.negativeStatistics.isEmpty());
}

// The colour count of 2 is one change when shown while measuring and one for stand-by, over some
// 100 ticks of run(3).
TEST_F(LiveDisplayFixture, ValueRowsGreyOutsideMeasuringAndKeepTheirFigures)
{
    logic.Shown();
    logic.Tick();
    EXPECT_EQ(view.positiveColour, colors::Red);
    EXPECT_EQ(view.negativeColour, colors::Navy);
    logic.HandleReply(10, QStringLiteral("TMV;0;00000100;7;0;00000200;7;"), 0);
    state.StateIndex = kStandBy;
    clearOrders();
    run(3);
    EXPECT_EQ(view.positiveColour, colors::Gray);
    EXPECT_EQ(view.negativeColour, colors::Gray);
    EXPECT_EQ(gmvCount(), 0);
    EXPECT_EQ(view.negativeText, QStringLiteral("     100"));
    EXPECT_EQ(view.positiveText, QStringLiteral("     200"));
    EXPECT_EQ(view.colourChanges, 2); // set on change only, not on every tick
}

// The panel copies text and colours from the state table while online; offline it shows no text on
// BtnFace.
TEST_F(LiveDisplayFixture, StatePanelMirrorsTheMainWindowWhileOnline)
{
    logic.Shown();
    logic.Tick();
    EXPECT_EQ(view.panel.text, QStringLiteral("Messen"));
    EXPECT_EQ(view.panel.background, colors::Yellow);
    EXPECT_EQ(view.panel.font, colors::Navy);
    state.StateIndex = kStandBy;
    logic.Tick();
    EXPECT_EQ(view.panel.text, QStringLiteral("Bereitschaft"));
    EXPECT_EQ(view.panel.background, colors::BtnFace);
    state.DeviceOnline = false;
    logic.Tick();
    EXPECT_TRUE(view.panel.text.isEmpty());
    EXPECT_EQ(view.panel.background, colors::BtnFace);
}

// InitFormVC refreshes the panel text from the state table at once, without waiting for a tick.
TEST_F(LiveDisplayFixture, StatePanelTakesANewLanguageWithTheOtherTextsNotAtTheNextTick)
{
    logic.Shown();
    logic.Tick();
    state.StateTable[static_cast<size_t>(state.StateIndex)].text = QStringLiteral("Measuring");
    logic.InitFormVC();
    EXPECT_EQ(view.panel.text, QStringLiteral("Measuring"));
}

// Each case starts from an interval of 2 s, one sample and a poll already sent. Decimal comma and
// point are both read, surrounding spaces are ignored, the minimum is 0.5, and the interval is
// shown with three decimals. A refused entry restores "2.000", keeps the interval, the sample and
// the poll time, and logs the error once in red, bringing the message view to the front. An
// accepted entry clears the samples and makes the next poll due now.
TEST_F(LiveDisplayFixture, IntervalEntry)
{
    const struct {
        const char *text;
        bool accepted;
        const char *shown;
        const char *error;
        float interval;
    } cases[] = {
        {"0,25", false, "2.000", "Wert muss größer oder gleich 0.50 sein", 2.0f},
        {"0.5", true, "0.500", "", 0.5f},
        {"2,5", true, "2.500", "", 2.5f},
        {" 10 ", true, "10.000", "", 10.0f},
        {"abc", false, "2.000", "Keine gültige Zahl", 2.0f},
        {"", false, "2.000", "Keine gültige Zahl", 2.0f},
        {"1e60", false, "2.000", "Keine gültige Zahl", 2.0f}, // beyond a single-precision interval
        {"-3", false, "2.000", "Wert muss größer oder gleich 0.50 sein", 2.0f},
    };
    for (const auto &c : cases) {
        state.ProgPara.PRefMeas = 2.0f;
        logic.Shown();
        EXPECT_EQ(view.intervalText, QStringLiteral("2.000"));
        logic.HandleReply(10, QStringLiteral("TMV;0;00000100;7;0;00000200;7;"), 0);
        logic.Tick();
        world.messages.Clear();
        front.broughtToFront = 0;
        front.visible = false; // the operator closed the window again
        view.statusText.clear();
        const TDateTime before = logic.NextPollTime();
        EXPECT_EQ(logic.IntervalEntered(QString::fromUtf8(c.text)), c.accepted) << c.text;
        EXPECT_EQ(view.intervalText, QString::fromUtf8(c.shown)) << c.text;
        EXPECT_FLOAT_EQ(state.ProgPara.PRefMeas, c.interval) << c.text;
        EXPECT_EQ(view.statusText, QString::fromUtf8(c.error)) << c.text;
        if (c.accepted) {
            EXPECT_EQ(logic.Samples().size(), 0) << c.text; // cleared, and the next tick polls
            EXPECT_EQ(logic.NextPollTime(), clock.now()) << c.text;
            EXPECT_TRUE(messages().empty());
        } else {
            EXPECT_EQ(logic.Samples().size(), 1) << c.text;
            EXPECT_EQ(logic.NextPollTime(), before) << c.text;
            EXPECT_TRUE(view.statusError);
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_TRUE(messages()[0].text.endsWith(QString::fromUtf8(c.error)));
            EXPECT_EQ(messages()[0].colour, colors::Red);
            EXPECT_EQ(front.broughtToFront, 1); // not quiet
        }
    }
}

// "0,1" is below the minimum of 0.5 and is refused; the valid 3 then takes the error text and flag
// away.
TEST_F(LiveDisplayFixture, AValidIntervalClearsTheRefusalOfTheLastOne)
{
    logic.Shown();
    EXPECT_FALSE(logic.IntervalEntered(QStringLiteral("0,1")));
    ASSERT_TRUE(view.statusError);
    EXPECT_TRUE(logic.IntervalEntered(QStringLiteral("3")));
    EXPECT_EQ(view.statusText, QString());
    EXPECT_FALSE(view.statusError);
}

// A status text is also logged in black without bringing the message view to the front; a double
// click clears the status bar, and an empty text adds no log line.
TEST_F(LiveDisplayFixture, StatusBarTextsGoToTheMessageLog)
{
    logic.statusLine().Show(QStringLiteral("Hinweis"), false);
    EXPECT_EQ(view.statusText, QStringLiteral("Hinweis"));
    EXPECT_FALSE(view.statusError);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].colour, colors::Black);
    EXPECT_EQ(front.broughtToFront, 0); // quiet
    logic.statusLine().DoubleClicked();
    EXPECT_TRUE(view.statusText.isEmpty());
    logic.statusLine().Show(QString(), false);
    EXPECT_EQ(messages().size(), 1u); // empty texts are not logged
}

// The folder is trimmed of spaces, a trailing slash is not doubled and an empty folder becomes
// ".". The name carries the clock's moment as yyyyMMdd_hhmmss, here 20261207_090503.
TEST_F(LiveDisplayFixture, ProposedGraphFileNamesTheMomentInTheMeasurementFolder)
{
    clock.set(EncodeDateTime(2026, 12, 7, 9, 5, 3));
    const struct {
        const char *folder;
        const char *proposed;
    } cases[] = {
        {" /data/kt350 ", "/data/kt350/Messwerte_20261207_090503.png"},
        {"/data/kt350/", "/data/kt350/Messwerte_20261207_090503.png"},
        {"", "./Messwerte_20261207_090503.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        state.ProgPara.PMPath = QString::fromUtf8(c.folder);
        EXPECT_EQ(logic.ProposedGraphFile(), QString::fromUtf8(c.proposed));
    }
}
