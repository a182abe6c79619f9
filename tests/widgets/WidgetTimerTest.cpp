/*
 * Tests WidgetTimer, a hand-ticked service with a seven-tick period whose blink state toggles once
 * per period. Phase clients get round-robin slots and each runs once per period. Interval clients
 * run when a countdown of IntervalTicks ends. TimerClient handles control activity, can be dropped
 * inside callbacks and can outlive the service. The service reports active and idle transitions so
 * that WidgetTimerDriver runs its QTimer only while some client needs ticks.
 */
#include "widgets/WidgetTimer.h"
#include "widgets/WidgetTimerDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kt350;

namespace {

void Ticks(WidgetTimer &t, int n)
{
    for (int i = 0; i < n; ++i)
        t.tick();
}

} // namespace

TEST(WidgetTimer, BlinkStateTogglesEverySevenTicks)
{
    WidgetTimer timer;
    std::vector<int> toggles;
    bool last = timer.BlinkState();
    for (int i = 1; i <= 28; ++i) {
        timer.tick();
        if (timer.BlinkState() != last) {
            toggles.push_back(i);
            last = timer.BlinkState();
        }
    }
    EXPECT_EQ(toggles, (std::vector<int>{7, 14, 21, 28}));
}

// Slots wrap after 6, so the eighth and ninth clients share slots 0 and 1. Client ids come out
// consecutive.
TEST(WidgetTimer, PhaseClientsGetRoundRobinSlotsAndRunOncePerPeriod)
{
    WidgetTimer timer;
    std::vector<int> calls(9, 0);
    std::vector<TimerClient> clients;
    for (int i = 0; i < 9; ++i)
        clients.push_back(timer.addPhaseClient(nullptr, [&calls, i] { ++calls[static_cast<size_t>(i)]; }));
    std::vector<int> slotList;
    for (const auto &c : clients)
        slotList.push_back(c.phaseSlot());
    EXPECT_EQ(slotList, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1}));
    EXPECT_EQ(clients[1].id(), clients[0].id() + 1);

    // the client of slot 3 runs on the fourth tick of every period, and only then
    std::vector<int> slot3Ticks;
    for (int i = 1; i <= 14; ++i) {
        const int before = calls[3];
        timer.tick();
        if (calls[3] != before)
            slot3Ticks.push_back(i);
    }
    // Slot s runs on tick s+1 of each period, so slot 3 runs on ticks 4 and 11. After 14 ticks
    // every client has run twice.
    EXPECT_EQ(slot3Ticks, (std::vector<int>{4, 11}));
    for (int c : calls)
        EXPECT_EQ(c, 2);
}

// The conversion rounds milliseconds to the nearest tick count and never goes below 1, so 0 and
// negative values give 1. 83 and 84 sit on either side of the round-up boundary between 1 and 2
// ticks.
TEST(WidgetTimer, IntervalTicksRoundTheIntervalAndAreAtLeastOne)
{
    const struct {
        int ms;
        int ticks;
    } cases[] = {{300, 5}, {500, 9}, {100, 2}, {400, 7}, {50, 1}, {0, 1}, {-20, 1}, {2000, 36}, {83, 1}, {84, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(WidgetTimer::IntervalTicks(c.ms), c.ticks) << c.ms;
}

TEST(WidgetTimer, IntervalClientRunsEachTimeItsCountdownEndsUntilStopped)
{
    WidgetTimer timer;
    std::vector<int> at;
    int tickNo = 0;
    TimerClient client = timer.addIntervalClient(nullptr, [&] { at.push_back(tickNo); });
    EXPECT_FALSE(client.isActive());
    for (tickNo = 1; tickNo <= 5; ++tickNo)
        timer.tick();
    EXPECT_TRUE(at.empty()) << "inactive until an interval is set";

    // A 300 ms interval is 5 ticks, so the client runs on ticks 5, 10 and 15, and the countdown
    // restarts after each run.
    client.setInterval(300); // 5 ticks
    for (tickNo = 1; tickNo <= 15; ++tickNo)
        timer.tick();
    EXPECT_EQ(at, (std::vector<int>{5, 10, 15}));

    client.stop();
    at.clear();
    for (tickNo = 1; tickNo <= 10; ++tickNo)
        timer.tick();
    EXPECT_TRUE(at.empty());
}

// The phase client pumps a full period from inside its own callback. Its slot comes round again,
// but it is skipped because it is still running. The interval client ticks once inside its first
// call and is skipped the same way. afterFirst allows for the interval runs caused by the phase
// client's pumping.
TEST(WidgetTimer, RunningCallbackIsNotReentered)
{
    WidgetTimer timer;
    int phaseCalls = 0;
    int intervalCalls = 0;
    bool nested = true;
    TimerClient interval;
    // A phase client that pumps the timer from inside its callback (as a message loop would).
    TimerClient phase = timer.addPhaseClient(nullptr, [&] {
        ++phaseCalls;
        if (nested) {
            nested = false;
            Ticks(timer, 7); // a full period: its own slot comes round again
        }
    });
    interval = timer.addIntervalClient(nullptr, [&] {
        ++intervalCalls;
        if (intervalCalls == 1)
            timer.tick(); // due again at once, but it is still running
    });
    interval.setInterval(50); // every tick
    timer.tick();
    EXPECT_EQ(phaseCalls, 1) << "the phase client was skipped while running";
    const int afterFirst = intervalCalls;
    EXPECT_GE(afterFirst, 1);
    timer.tick();
    EXPECT_EQ(intervalCalls, afterFirst + 1) << "the skipped interval client runs on the next tick";
}

// A callback may destroy its own handle and another handle, and both clients are gone after the
// tick. A handle left after the service is destroyed reports invalid, and setActive on it does
// nothing.
TEST(WidgetTimer, CallbackMayRemoveClientsAndHandlesMayOutliveTheService)
{
    auto timer = std::make_unique<WidgetTimer>();
    auto other = std::make_unique<TimerClient>(timer->addIntervalClient(nullptr, [] {}));
    other->setInterval(50);
    int calls = 0;
    auto self = std::make_unique<TimerClient>();
    *self = timer->addIntervalClient(nullptr, [&] {
        ++calls;
        self.reset();  // removes itself while running
        other.reset(); // and another client
    });
    self->setInterval(50);
    timer->tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer->clientCount(), 0);

    TimerClient late = timer->addPhaseClient(nullptr, [] {});
    timer.reset();
    EXPECT_FALSE(late.isValid());
    late.setActive(true); // no effect, no crash
}

// The third argument of addPhaseClient sets the starting activity. The handler fires only on
// transitions: true when the first client becomes active, and false when the last one goes idle.
// Stopping the blink while the repeat still runs therefore reports nothing.
TEST(WidgetTimer, ReportsActivitySoTheSystemTimerCanSleep)
{
    WidgetTimer timer;
    std::vector<bool> changes;
    timer.setActivityHandler([&](bool active) { changes.push_back(active); });
    EXPECT_FALSE(timer.isActive());

    TimerClient blink = timer.addPhaseClient(nullptr, [] {}, false);
    TimerClient repeat = timer.addIntervalClient(nullptr, [] {});
    EXPECT_FALSE(timer.isActive()) << "registered but idle clients need no ticks";

    blink.setActive(true);
    repeat.setInterval(100);
    EXPECT_TRUE(timer.isActive());
    blink.setActive(false);
    EXPECT_TRUE(timer.isActive());
    repeat.stop();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// Had the period kept running from phase 4, the state would toggle 3 ticks after waking. Instead
// it holds for 6 ticks and flips on the 7th.
TEST(WidgetTimer, WakingStartsAFullBlinkPeriod)
{
    WidgetTimer timer;
    TimerClient blink = timer.addPhaseClient(nullptr, [] {}, true);
    Ticks(timer, 4); // phase 4 when it falls asleep
    blink.setActive(false);
    const bool before = timer.BlinkState();
    blink.setActive(true);
    Ticks(timer, 6);
    EXPECT_EQ(timer.BlinkState(), before) << "the first blink after waking is not cut short";
    timer.tick();
    EXPECT_NE(timer.BlinkState(), before);
}

// Resetting an active handle removes its client, and that alone lets the driver stop its QTimer.
TEST(WidgetTimerDriver, QTimerRunsOnlyWhileAClientIsActive)
{
    WidgetTimer timer;
    WidgetTimerDriver driver(timer);
    EXPECT_FALSE(driver.isRunning());
    TimerClient flash = timer.addIntervalClient(nullptr, [] {});
    EXPECT_FALSE(driver.isRunning());
    flash.setInterval(300);
    EXPECT_TRUE(driver.isRunning());
    flash.stop();
    EXPECT_FALSE(driver.isRunning());
    flash.setInterval(300);
    flash.reset(); // removing an active client also lets it sleep
    EXPECT_FALSE(driver.isRunning());
}
