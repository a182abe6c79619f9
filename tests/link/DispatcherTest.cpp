#include "LinkWorld.h"

#include <stdexcept>

namespace kt350::test {
namespace {

const QByteArray kGID = "GID;00271\r\n";

struct DispatcherTest : ::testing::Test {
    LinkWorld w;
    std::vector<double> writeTimesMs; // program time of every write, ms since the start
    const TDateTime start = w.clock.now();

    double nowMs() const { return (w.clock.now() - start) / kMillisecond; }

    // One pass every stepMs for durationMs, noting when writes happen.
    void run(int durationMs, int stepMs = OrderDispatcher::kTickMs)
    {
        for (int t = 0; t < durationMs; t += stepMs) {
            w.clock.advanceMs(stepMs);
            const size_t before = w.port.writes.size();
            w.dispatcher.tick();
            if (w.port.writes.size() > before)
                writeTimesMs.push_back(nowMs());
        }
    }
    void runUntilWrites(size_t count, int stepMs = OrderDispatcher::kTickMs)
    {
        for (int t = 0; t < 10000 && w.port.writes.size() < count; t += stepMs)
            run(stepMs, stepMs);
        ASSERT_EQ(w.port.writes.size(), count);
    }
    // The instrument answers the last telegram; the pass that the received line triggers runs at once.
    void answer(const QByteArray &line)
    {
        w.port.feed(line);
        w.dispatcher.tick();
    }
    std::vector<int> statusesOf(int window) const
    {
        std::vector<int> out;
        for (const auto &c : w.calls)
            if (c.window == window)
                out.push_back(c.status);
        return out;
    }
};

TEST_F(DispatcherTest, NewOrderHasItsInitialValues)
{
    AddOrder(w.state, WinDeviceSettings, QStringLiteral("SAM;4"), 42);
    ASSERT_EQ(w.state.OrderQueue.size(), 1u);
    const TOrder &o = w.state.OrderQueue.front();
    EXPECT_EQ(o.Status, 0);
    EXPECT_EQ(o.Sender, WinDeviceSettings);
    EXPECT_EQ(o.TXTag, 42);
    EXPECT_EQ(o.TXFC, -1);
    EXPECT_EQ(o.TXCount, 0);
    EXPECT_EQ(o.TXData, QByteArray("SAM;4;00395\r\n"));
    EXPECT_TRUE(o.RXData.isEmpty());
}

TEST_F(DispatcherTest, SilentInstrumentThatWasOnlineIsDeclaredLost)
{
    for (int step : {5, 1, 3}) { // more frequent passes must not change the outcome
        SCOPED_TRACE(step);
        LinkWorld v;
        v.state.DeviceOnline = true;
        v.state.WindowOpen[WinDeviceSettings] = true;
        AddOrder(v.state, WinMain, QStringLiteral("GID"), 7);
        AddOrder(v.state, WinDeviceSettings, QStringLiteral("GIS"), 8);
        std::vector<double> times;
        const TDateTime t0 = v.clock.now();
        for (int t = 0; t < 7000; t += step) {
            v.clock.advanceMs(step);
            const size_t before = v.port.writes.size();
            v.dispatcher.tick();
            if (v.port.writes.size() > before)
                times.push_back((v.clock.now() - t0) / kMillisecond);
        }
        ASSERT_EQ(v.port.writes.size(), 6u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(v.port.writes[static_cast<size_t>(i)], kGID);
        for (int i = 3; i < 6; ++i)
            EXPECT_TRUE(v.port.writes[static_cast<size_t>(i)].startsWith("GIS;"));
        for (int i : {1, 2, 4, 5}) {
            EXPECT_GT(times[static_cast<size_t>(i)] - times[static_cast<size_t>(i - 1)], 900.0);
            EXPECT_LE(times[static_cast<size_t>(i)] - times[static_cast<size_t>(i - 1)], 900.0 + 2 * step + 0.5);
        }
        ASSERT_EQ(v.calls.size(), 2u);
        EXPECT_EQ(v.calls[0].window, WinMain);
        EXPECT_EQ(v.calls[0].status, OrderLinkLost);
        EXPECT_EQ(v.calls[0].tag, 7);
        EXPECT_TRUE(v.calls[0].reply.isEmpty());
        EXPECT_EQ(v.calls[1].window, WinDeviceSettings);
        EXPECT_EQ(v.calls[1].status, OrderAbandoned);
        EXPECT_EQ(v.calls[1].tag, 8);
        EXPECT_EQ(v.onlineSwitches, std::vector<bool>{false});
        EXPECT_FALSE(v.state.DeviceOnline);
        EXPECT_TRUE(v.logged(QStringLiteral(" ALARM: Keine Verbindung zu KT350!")));
        EXPECT_EQ(v.port.clears, 6); // every answer timeout flushes the port
        EXPECT_TRUE(v.state.OrderQueue.empty());
        EXPECT_EQ(v.state.QueueIndex, -1);
    }
}

TEST_F(DispatcherTest, ThreeBadChecksumsWhileOnlineCutTheQueue)
{
    w.state.DeviceOnline = true;
    w.state.WindowOpen[WinDeviceSettings] = true;
    w.state.WindowOpen[WinLiveDisplay] = true;
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 1);
    AddOrder(w.state, WinDeviceSettings, QStringLiteral("GIS"), 2);
    AddOrder(w.state, WinLiveDisplay, QStringLiteral("GMV"), 3);
    for (size_t n = 1; n <= 3; ++n) {
        runUntilWrites(n);
        EXPECT_EQ(w.port.writes.back(), kGID);
        answer("TID;1;00393\r\n");
    }
    run(3000);
    EXPECT_EQ(w.port.writes.size(), 3u);
    ASSERT_EQ(w.calls.size(), 1u);
    EXPECT_EQ(w.calls[0].window, WinMain);
    EXPECT_EQ(w.calls[0].status, OrderAbandoned);
    EXPECT_EQ(w.calls[0].reply, QStringLiteral("TID;1;")); // body of the last rejected reply
    EXPECT_EQ(w.onlineSwitches, std::vector<bool>{false});
    EXPECT_TRUE(w.state.OrderQueue.empty());
}

TEST_F(DispatcherTest, DeviceTextMessageExtendsTheDeadlineAndIsShownBlue)
{
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 0);
    runUntilWrites(1);
    const double sent = writeTimesMs.back();
    run(800);
    answer("TIM;Hallo;12345\r\n");
    const double messageAt = nowMs();
    ASSERT_FALSE(w.messages.lines().empty());
    const SysMessageLine &line = w.messages.lines().back();
    EXPECT_TRUE(line.text.endsWith(QStringLiteral("      : KT350: Hallo;12345")));
    EXPECT_EQ(line.colour, colors::Blue);
    EXPECT_EQ(w.state.OrderQueue.front().Status, OrderWaiting);
    run(480);
    EXPECT_EQ(w.port.writes.size(), 1u); // the 0.9 s deadline from the send has passed meanwhile
    runUntilWrites(2);
    EXPECT_GT(writeTimesMs.back() - messageAt, 500.0);
    EXPECT_GT(writeTimesMs.back() - sent, 1300.0);
    EXPECT_TRUE(w.calls.empty());
}

TEST_F(DispatcherTest, ValidRepliesReachDecoderAndHandlerWhateverTheSender)
{
    struct Case {
        int sender;
        bool windowOpen;
        QString reply;
        bool decoded;
        bool handled;
    };
    const std::vector<Case> cases = {
        {WinLiveDisplay, true, QStringLiteral("TID;4711;1.2.3;;"), true, true},
        {WinLiveDisplay, false, QStringLiteral("TID;4711;1.2.3;;"), true, false},
        {WinDeviceSettings, true, QStringLiteral("TIS;5;0;"), true, true},
        {WinMain, false, QStringLiteral("TMH;21.5;40;"), true, true}, // the main window's handler is always called
        {WinMain, true, QStringLiteral("TAM;1;"), false, true},
        {WinDeviceSettings, true, QStringLiteral("TSA;0;1;"), false, true}, // another command is still the reply
        {WinUnused, true, QStringLiteral("TID;1;"), true, false},
        {WinTextExport, true, QStringLiteral("TAR;1;"), false, false}, // no handler registered
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.toStdString() + " sender " + std::to_string(c.sender));
        LinkWorld v;
        v.state.WindowOpen[static_cast<size_t>(c.sender)] = c.windowOpen;
        AddOrder(v.state, c.sender, QStringLiteral("GID"), 5);
        ASSERT_TRUE(v.runUntilWrites(1));
        v.port.feed(LinkWorld::Reply(c.reply));
        v.dispatcher.tick();
        EXPECT_EQ(v.decoded, c.decoded ? std::vector<QString>{c.reply} : std::vector<QString>{});
        ASSERT_EQ(v.calls.size(), c.handled ? 1u : 0u);
        if (c.handled) {
            EXPECT_EQ(v.calls[0].status, OrderDone);
            EXPECT_EQ(v.calls[0].reply, c.reply);
            EXPECT_EQ(v.calls[0].tag, 5);
        }
        EXPECT_EQ(v.onlineSwitches, std::vector<bool>{true});
        EXPECT_TRUE(v.state.DeviceOnline);
    }
}

TEST_F(DispatcherTest, SecondOrderIsSentAtLeast10MsAfterTheFirstReply)
{
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 0);
    AddOrder(w.state, WinMain, QStringLiteral("GIS"), 0);
    runUntilWrites(1, 1);
    run(3, 1);
    answer(LinkWorld::Reply(QStringLiteral("TID;1;")));
    const double replyAt = nowMs();
    runUntilWrites(2, 1);
    EXPECT_EQ(w.port.writes[0], kGID);
    EXPECT_TRUE(w.port.writes[1].startsWith("GIS;"));
    EXPECT_GE(writeTimesMs.back() - replyAt, 10.0 - 1e-6);
    EXPECT_LE(writeTimesMs.back() - replyAt, 11.0);
}

// The instrument, slow to answer, answers a request and its repeat: the second reply comes
// after the order was done, before the next one is sent. It answers nothing sent later, so
// the next orders get their own replies and not, one by one, the reply of the one before.
TEST_F(DispatcherTest, LateReplyReceivedBeforeTheNextOrderIsSentAnswersNoOrder)
{
    AddOrder(w.state, WinMain, QStringLiteral("GDR;0;g"), 0);
    AddOrder(w.state, WinMain, QStringLiteral("GDR;0;g"), 0);
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 0);
    runUntilWrites(1, 1);
    answer(LinkWorld::Reply(QStringLiteral("TDR;7;a;")));
    answer(LinkWorld::Reply(QStringLiteral("TDR;8;a;"))); // the late reply to a repeat
    runUntilWrites(2, 1);
    answer(LinkWorld::Reply(QStringLiteral("TDR;9;a;")));
    runUntilWrites(3, 1);
    answer(LinkWorld::Reply(QStringLiteral("TID;1;")));
    run(20, 1);
    ASSERT_EQ(w.calls.size(), 3u);
    EXPECT_EQ(w.calls[0].reply.toStdString(), "TDR;7;a;");
    EXPECT_EQ(w.calls[1].reply.toStdString(), "TDR;9;a;") << "the second order got the late reply of the first";
    EXPECT_EQ(w.calls[2].reply.toStdString(), "TID;1;");
}

TEST_F(DispatcherTest, ClosedPortIsRetriedEvery500MsAndOrdersWait)
{
    w.port.failOpen = true;
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 0);
    AddOrder(w.state, WinMain, QStringLiteral("GIS"), 0);
    std::vector<double> attempts;
    for (int t = 0; t < 2200; t += 5) {
        const qsizetype before = w.port.openedNames.size();
        run(5);
        if (w.port.openedNames.size() > before)
            attempts.push_back(nowMs());
    }
    ASSERT_GE(attempts.size(), 4u);
    for (size_t i = 1; i < attempts.size(); ++i) {
        EXPECT_GE(attempts[i] - attempts[i - 1], 500.0 - 1e-6);
        EXPECT_LE(attempts[i] - attempts[i - 1], 505.0 + 1e-6);
    }
    EXPECT_TRUE(w.calls.empty());
    ASSERT_EQ(w.state.OrderQueue.size(), 2u);
    EXPECT_EQ(w.state.OrderQueue[0].Status, OrderToSend);
    EXPECT_EQ(w.state.OrderQueue[0].TXCount, 0);
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: Port nicht vorhanden")), 1);
    EXPECT_EQ(w.panels.panel(PanelPort).Art, 1);

    w.port.failOpen = false;
    run(510);
    ASSERT_EQ(w.port.writes.size(), 1u);
    EXPECT_EQ(w.port.writes[0], kGID);
}

TEST_F(DispatcherTest, ThrowingHandlerOrDecoderDoesNotStopTheDispatcher)
{
    for (bool inDecoder : {false, true}) {
        SCOPED_TRACE(inDecoder);
        LinkWorld v;
        v.state.WindowOpen[WinDeviceSettings] = true;
        if (inDecoder)
            v.dispatcher.setDecoder([](const QString &) { throw std::runtime_error("kaputt"); });
        else
            v.dispatcher.setReplyHandler(WinDeviceSettings, [](int, const QString &, int) { throw std::runtime_error("kaputt"); });
        AddOrder(v.state, WinDeviceSettings, QStringLiteral("GID"), 0);
        AddOrder(v.state, WinMain, QStringLiteral("GIS"), 9);
        ASSERT_TRUE(v.runUntilWrites(1));
        v.port.feed(LinkWorld::Reply(QStringLiteral("TID;1;")));
        v.dispatcher.tick();
        EXPECT_TRUE(v.logged(QStringLiteral("kaputt")));
        EXPECT_EQ(v.messages.lines().back().colour, colors::Red);
        ASSERT_TRUE(v.runUntilWrites(2));
        v.port.feed(LinkWorld::Reply(QStringLiteral("TIS;0;")));
        v.dispatcher.tick();
        ASSERT_FALSE(v.calls.empty());
        EXPECT_EQ(v.calls.back().window, WinMain);
        EXPECT_EQ(v.calls.back().tag, 9);
        EXPECT_EQ(v.calls.back().status, OrderDone);
    }
}

TEST_F(DispatcherTest, FinishedOrdersAreCompactedPast100AndHandlersMayEnqueue)
{
    constexpr int kOrders = 150;
    for (int i = 0; i < kOrders; ++i)
        AddOrder(w.state, WinMain, QStringLiteral("GID"), i);
    bool enqueuedFromHandler = false;
    w.dispatcher.setReplyHandler(WinMain, [&](int status, const QString &reply, int tag) {
        w.calls.push_back({WinMain, status, reply, tag});
        if (tag == kOrders - 1 && !enqueuedFromHandler) {
            enqueuedFromHandler = true;
            AddOrder(w.state, WinMain, QStringLiteral("GIS"), 1000);
        }
    });
    int maxIndex = -1;
    size_t minLengthWhileBusy = SIZE_MAX;
    size_t answered = 0;
    for (int t = 0; t < 20000 && w.calls.size() < kOrders + 1u; t += 5) {
        run(5);
        maxIndex = std::max(maxIndex, w.state.QueueIndex);
        if (w.state.QueueIndex >= 0)
            minLengthWhileBusy = std::min(minLengthWhileBusy, w.state.OrderQueue.size());
        if (w.port.writes.size() > answered) {
            answered = w.port.writes.size();
            answer(LinkWorld::Reply(QStringLiteral("TID;1;")));
        }
    }
    ASSERT_EQ(w.calls.size(), kOrders + 1u);
    for (int i = 0; i < kOrders; ++i)
        EXPECT_EQ(w.calls[static_cast<size_t>(i)].tag, i);
    EXPECT_EQ(w.calls.back().tag, 1000);
    EXPECT_EQ(maxIndex, 101);
    EXPECT_EQ(minLengthWhileBusy, static_cast<size_t>(kOrders - 101));
    run(10);
    EXPECT_TRUE(w.state.OrderQueue.empty());
    EXPECT_EQ(w.state.QueueIndex, -1);
}

TEST_F(DispatcherTest, FailedWriteIsReportedOnceUntilALineArrives)
{
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 1);
    AddOrder(w.state, WinMain, QStringLiteral("GIS"), 2);
    ASSERT_TRUE(w.transport.ConnectPort());
    w.state.DeviceOnline = true;
    w.port.failWrite = true;
    run(20);
    ASSERT_EQ(w.calls.size(), 2u);
    EXPECT_EQ(w.calls[0].status, OrderAbandoned);
    EXPECT_EQ(w.calls[1].status, OrderAbandoned);
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: Problem beim Senden der Daten! Kommunikation wird abgebrochen.")), 1);
    EXPECT_EQ(w.onlineSwitches, std::vector<bool>{false});
    EXPECT_TRUE(w.dispatcher.SendFailReported);

    w.port.failWrite = false;
    w.port.feed("XYZ;anything\r\n"); // any line while idle: sign of life
    w.dispatcher.tick();
    EXPECT_FALSE(w.dispatcher.SendFailReported);
    EXPECT_EQ(w.onlineSwitches, (std::vector<bool>{false, true}));
}

TEST_F(DispatcherTest, LinesWhileIdleBringTheLinkOnline)
{
    w.port.feed("TIM;Hallo\r\n");
    w.dispatcher.tick();
    EXPECT_TRUE(w.logged(QStringLiteral("      : KT350: Hallo")));
    EXPECT_EQ(w.onlineSwitches, std::vector<bool>{true});
    w.port.feed("TID;1;00393\r\n"); // checksum is not examined, but already online
    w.dispatcher.tick();
    EXPECT_EQ(w.onlineSwitches, std::vector<bool>{true});
}

TEST_F(DispatcherTest, GoingOnlineMayEnqueueOrders)
{
    // The main window's SetOnlineState enqueues GID and GIS when the link comes up.
    w.dispatcher.setOnlineStateHandler([this](bool online) {
        w.onlineSwitches.push_back(online);
        if (online) {
            AddOrder(w.state, WinMain, QStringLiteral("GID"), 11);
            AddOrder(w.state, WinMain, QStringLiteral("GIS"), 12);
        }
    });
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 10);
    runUntilWrites(1);
    answer(LinkWorld::Reply(QStringLiteral("TID;1;")));
    for (size_t n = 2; n <= 3; ++n) {
        runUntilWrites(n);
        answer(LinkWorld::Reply(QStringLiteral("TID;1;")));
    }
    run(10);
    ASSERT_EQ(w.calls.size(), 3u);
    EXPECT_EQ(w.calls[0].tag, 10);
    EXPECT_EQ(w.calls[1].tag, 11);
    EXPECT_EQ(w.calls[2].tag, 12);
}

TEST_F(DispatcherTest, WakeDelaysLetTheLoopSleepAndKeepOutcomes)
{
    EXPECT_EQ(w.dispatcher.nextWakeDelayMs(), -1); // idle: nothing to do until an order or a line
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 0);
    AddOrder(w.state, WinMain, QStringLiteral("GIS"), 0);
    EXPECT_EQ(w.dispatcher.nextWakeDelayMs(), 0);
    w.dispatcher.tick(); // one pass sends an order added while idle
    ASSERT_EQ(w.port.writes.size(), 1u);
    // waiting for the reply: a received line wakes the loop, else nothing is due before the deadline
    EXPECT_NEAR(w.dispatcher.nextWakeDelayMs(), 901, 1);

    // Event-driven: wake only when the dispatcher asks to, and at once on a received line.
    w.clock.advanceMs(2);
    answer(LinkWorld::Reply(QStringLiteral("TID;1;")));
    const TDateTime replyAt = w.clock.now();
    int passes = 0;
    while (w.port.writes.size() < 2 && passes < 100) {
        const int delay = w.dispatcher.nextWakeDelayMs();
        ASSERT_GE(delay, 0);
        w.clock.advanceMs(delay);
        w.dispatcher.tick();
        ++passes;
    }
    ASSERT_EQ(w.port.writes.size(), 2u);
    EXPECT_EQ(MillisecondsBetween(replyAt, w.clock.now()), 10); // sent the moment the reply gap ends
    EXPECT_LE(passes, 3);

    w.clock.advanceMs(1);
    answer(LinkWorld::Reply(QStringLiteral("TIS;1;")));
    w.dispatcher.tick();
    EXPECT_EQ(w.dispatcher.nextWakeDelayMs(), -1);
    EXPECT_EQ(w.calls.size(), 2u);
}

// Sleeping until the delay the dispatcher asks for gives the same telegrams, port attempts and
// handler calls at the same times as a pass every millisecond: no moment at which a pass would
// change anything is slept over. Also while the port is missing
// and while replies time out. Program time is counted in whole milliseconds, so both loops see
// the very same clock readings.
TEST(DispatcherSleep, SleepingLoopSendsTheSameTelegramsAtTheSameTimes)
{
    struct Trace {
        std::vector<std::pair<qint64, QByteArray>> writes; // ms since the start, telegram
        std::vector<std::pair<qint64, QString>> opens;
        std::vector<std::pair<qint64, int>> calls;
        int passes = 0;
    };
    const auto scenario = [](bool sleeping) {
        LinkWorld w;
        Trace trace;
        const TDateTime start = w.clock.now();
        qint64 t = 0;
        const auto advance = [&](qint64 ms) {
            t += ms;
            w.clock.set(start + static_cast<double>(t) * kMillisecond);
        };
        w.port.failOpen = true; // the port is missing for the first 1.2 s
        AddOrder(w.state, WinMain, QStringLiteral("GID"), 1);
        AddOrder(w.state, WinMain, QStringLiteral("GIS"), 2);
        size_t writes = 0;
        qsizetype opened = 0;
        while (t < 6000) {
            if (t >= 1200)
                w.port.failOpen = false;
            // a pass, and at once another one while the last left something due now (as the
            // driver does after a received line)
            int again = 0;
            do {
                w.dispatcher.tick();
                ++trace.passes;
            } while (w.dispatcher.nextWakeDelayMs() == 0 && ++again < 10);
            for (; opened < w.port.openedNames.size(); ++opened)
                trace.opens.emplace_back(t, w.port.openedNames.at(opened));
            for (; writes < w.port.writes.size(); ++writes) {
                trace.writes.emplace_back(t, w.port.writes[writes]);
                // GID is answered 40 ms later, GIS never (it times out three times)
                if (w.port.writes[writes].startsWith("GID")) {
                    advance(40);
                    w.port.feed(LinkWorld::Reply(QStringLiteral("TID;1;")));
                    w.dispatcher.tick();
                }
            }
            for (size_t i = trace.calls.size(); i < w.calls.size(); ++i)
                trace.calls.emplace_back(t, w.calls[i].status);
            int step = 1;
            if (sleeping) {
                step = w.dispatcher.nextWakeDelayMs();
                if (step < 0)
                    break;
            }
            advance(step);
        }
        return trace;
    };
    const Trace ticking = scenario(false);
    const Trace sleeping = scenario(true);
    ASSERT_EQ(ticking.writes.size(), 4u); // GID, then GIS three times
    EXPECT_EQ(sleeping.writes, ticking.writes);
    EXPECT_EQ(sleeping.opens, ticking.opens);
    EXPECT_EQ(sleeping.calls, ticking.calls);
    EXPECT_EQ(ticking.opens.size(), 4u); // 0, 500 and 1000 ms failed, 1500 ms opened
    EXPECT_LT(sleeping.passes * 20, ticking.passes);
}

// A device that fails while the link is up takes it offline at once, with nothing being sent:
// the waiting order ends as link lost, the port is tried every 0.5 s and a GID probe brings
// the link back as soon as the instrument answers.
TEST_F(DispatcherTest, FailedDeviceTakesTheLinkOfflineAtOnceAndProbesWhenThePortIsBack)
{
    for (bool orderWaiting : {false, true}) {
        SCOPED_TRACE(orderWaiting ? "an order waits for its reply" : "queue empty");
        LinkWorld v;
        AddOrder(v.state, WinDeviceSettings, QStringLiteral("GSA;0"), 7);
        v.state.WindowOpen[WinDeviceSettings] = true;
        ASSERT_TRUE(v.runUntilWrites(1));
        v.port.feed(LinkWorld::Reply(QStringLiteral("TSA;0;")));
        v.runMs(20);
        ASSERT_TRUE(v.state.DeviceOnline);
        if (orderWaiting) {
            AddOrder(v.state, WinDeviceSettings, QStringLiteral("GSA;1"), 8);
            ASSERT_TRUE(v.runUntilWrites(2));
        }
        const size_t writesBefore = v.port.writes.size();
        const qsizetype opensBefore = v.port.openedNames.size();

        v.port.failDevice(QStringLiteral("Verbindung unterbrochen"));
        EXPECT_EQ(v.dispatcher.nextWakeDelayMs(), 0);
        v.dispatcher.tick();
        EXPECT_FALSE(v.state.DeviceOnline);
        EXPECT_EQ(v.onlineSwitches, (std::vector<bool>{true, false}));
        EXPECT_EQ(v.loggedCount(QStringLiteral(" ALARM: Keine Verbindung zu KT350!")), 1);
        if (orderWaiting) {
            EXPECT_EQ(v.calls.back().status, OrderLinkLost);
        }
        EXPECT_EQ(v.port.writes.size(), writesBefore);

        // the instrument stays away for a while: one open attempt every 0.5 s
        v.port.failOpen = true;
        EXPECT_NEAR(v.dispatcher.nextWakeDelayMs(), 500, 1);
        v.runMs(1600);
        EXPECT_EQ(v.port.openedNames.size() - opensBefore, 3);
        EXPECT_EQ(v.port.writes.size(), writesBefore);
        EXPECT_EQ(v.loggedCount(QStringLiteral(" ALARM: Port nicht vorhanden")), 1);

        v.port.failOpen = false;
        v.runMs(500);
        ASSERT_EQ(v.port.writes.size(), writesBefore + 1);
        EXPECT_EQ(v.port.writes.back(), kGID);
        v.port.feed(LinkWorld::Reply(QStringLiteral("TID;1;")));
        v.runMs(5);
        EXPECT_TRUE(v.state.DeviceOnline);
        EXPECT_EQ(v.onlineSwitches, (std::vector<bool>{true, false, true}));
    }
}

// New program settings connect the port anew. A port that then stays closed (missing, or a
// line setting it does not support) takes the link offline at once, as a pulled cable does;
// a port that opens keeps it up.
TEST_F(DispatcherTest, PortClosedByNewSettingsTakesTheLinkOfflineAtOnce)
{
    struct Case {
        const char *what;
        std::function<void(LinkWorld &)> newSettings;
        bool online;
    };
    const std::vector<Case> cases{
        {"port missing",
         [](LinkWorld &v) {
             v.state.ProgPara.PComPort = QStringLiteral("COM4");
             v.port.failOpen = true;
         },
         false},
        {"baud rate not supported", [](LinkWorld &v) { v.state.ProgPara.PBaudrate = QStringLiteral("14400"); }, false},
        {"another port that opens", [](LinkWorld &v) { v.state.ProgPara.PComPort = QStringLiteral("COM4"); }, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        LinkWorld v;
        v.state.WindowOpen[WinDeviceSettings] = true;
        ASSERT_TRUE(v.transport.ConnectPort());
        AddOrder(v.state, WinDeviceSettings, QStringLiteral("GSA;0"), 7);
        ASSERT_TRUE(v.runUntilWrites(1));
        v.port.feed(LinkWorld::Reply(QStringLiteral("TSA;0;")));
        v.runMs(20);
        ASSERT_TRUE(v.state.DeviceOnline);
        AddOrder(v.state, WinDeviceSettings, QStringLiteral("GSA;1"), 8);
        ASSERT_TRUE(v.runUntilWrites(2)); // waits for its reply

        k.newSettings(v);
        EXPECT_EQ(v.transport.ConnectPort(), k.online);
        v.dispatcher.tick();
        EXPECT_EQ(v.state.DeviceOnline, k.online);
        if (k.online)
            continue;
        EXPECT_EQ(v.onlineSwitches, (std::vector<bool>{true, false}));
        EXPECT_EQ(v.calls.back().status, OrderLinkLost);
        // the port is tried every 0.5 s and a GID probe waits for it
        v.port.failOpen = false;
        v.state.ProgPara.PBaudrate = QStringLiteral("115200");
        v.runMs(500);
        EXPECT_EQ(v.port.writes.back(), kGID);
    }
}

} // namespace
} // namespace kt350::test
