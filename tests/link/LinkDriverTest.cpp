#include "EventLoopWait.h"
#include "LinkWorld.h"

#include "link/LinkDriver.h"

#include <QCoreApplication>

namespace kt350::test {
namespace {

struct LinkDriverTest : ::testing::Test {
    LinkWorld w;
    LinkDriver driver{w.transport, w.dispatcher};
};

TEST_F(LinkDriverTest, SleepsWhileIdleAndSendsANewOrderInOnePass)
{
    driver.setEnabled(true);
    ASSERT_TRUE(WaitFor([&] { return driver.dispatcherSleeping(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(driver.dispatcherPasses(), 0); // nothing queued: no pass at all

    // Added the way every window adds orders, without telling the driver.
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 4);
    ASSERT_TRUE(WaitFor([&] { return !w.port.writes.empty(); }));
    EXPECT_EQ(driver.dispatcherPasses(), 1);
    EXPECT_EQ(w.port.writes.front(), QByteArray("GID;00271\r\n"));
    EXPECT_FALSE(driver.dispatcherSleeping()); // waiting for the reply

    // The reply is handled as soon as the event loop turns after the line is complete, not
    // inside the port's receive signal.
    w.port.feed(LinkWorld::Reply(QStringLiteral("TID;1;")));
    EXPECT_TRUE(w.calls.empty());
    ASSERT_TRUE(WaitFor([&] { return !w.calls.empty(); }));
    ASSERT_EQ(w.calls.size(), 1u);
    EXPECT_EQ(w.calls[0].status, OrderDone);
    EXPECT_EQ(w.calls[0].tag, 4);
    ASSERT_TRUE(WaitFor([&] { return driver.dispatcherSleeping(); }));
    EXPECT_TRUE(w.state.OrderQueue.empty());
}

TEST(LinkDriverWiring, AnAddedOrderWakesTheDriverAtOnceAndOnlyWhileItLives)
{
    LinkWorld w;
    {
        LinkDriver driver{w.transport, w.dispatcher};
        driver.setEnabled(true);
        ASSERT_TRUE(WaitFor([&] { return driver.dispatcherSleeping(); }));
        // no turn of the event loop in between: the queue itself tells the driver
        AddOrder(w.state, WinMain, QStringLiteral("GID"), 0);
        EXPECT_FALSE(driver.dispatcherSleeping());
    }
    EXPECT_FALSE(w.state.OrderAdded); // nothing left that points at the driver
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 1);
    EXPECT_EQ(w.state.OrderQueue.size(), 2u);
}

TEST_F(LinkDriverTest, DisabledDriverLeavesTheQueueAlone)
{
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 0);
    driver.wake();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.port.writes.empty());
    EXPECT_TRUE(driver.dispatcherSleeping());
    driver.setEnabled(true);
    ASSERT_TRUE(WaitFor([&] { return !w.port.writes.empty(); }));
    driver.setEnabled(false);
    EXPECT_TRUE(driver.dispatcherSleeping());
}

TEST_F(LinkDriverTest, RxTimerRunsOnlyWhileAPartialLineWaits)
{
    w.port.feed("TID;1;00392\r\n");
    EXPECT_FALSE(driver.rxTimerActive());

    w.port.feed("TID;1");
    EXPECT_TRUE(driver.rxTimerActive());
    const int ticksBefore = driver.rxTicks();
    ASSERT_TRUE(WaitFor([&] { return w.transport.RxBuffer.isEmpty(); }));
    // Dropped at the second 10 ms tick after the last character, i.e. 20 ms later.
    EXPECT_EQ(driver.rxTicks() - ticksBefore, 2);
    EXPECT_FALSE(driver.rxTimerActive());

    // A character in between restarts the countdown.
    w.port.feed("TI");
    ASSERT_TRUE(WaitFor([&] { return driver.rxTicks() > ticksBefore + 2; }));
    w.port.feed("D;");
    const int restart = driver.rxTicks();
    ASSERT_TRUE(WaitFor([&] { return w.transport.RxBuffer.isEmpty(); }));
    EXPECT_EQ(driver.rxTicks() - restart, 2);
}

} // namespace
} // namespace kt350::test
