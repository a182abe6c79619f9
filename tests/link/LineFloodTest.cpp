#include "link/ReceivedTextGate.h"
#include "LinkWorld.h"

#include <QRegularExpression>

#include <random>

namespace kt350::test {
namespace {

constexpr int kPeriodMs = static_cast<int>(ReceivedTextGate::kPeriodS * 1000);

// Random printable lines whose fourth character is never ";": every one of them is a device
// text message to the dispatcher, some framed as such ("TIM;...").
class Garbage {
public:
    explicit Garbage(unsigned seed) : rng_(seed) {}
    QByteArray line()
    {
        std::uniform_int_distribution<int> length(5, 110);
        std::uniform_int_distribution<int> printable(32, 126);
        QByteArray l = std::bernoulli_distribution(0.2)(rng_) ? QByteArray("TIM;") : QByteArray();
        const int n = length(rng_);
        while (l.size() < n) {
            const char c = char(printable(rng_));
            l.append(l.size() == 3 && c == ';' ? 'x' : c);
        }
        ++lines_;
        return l + "\r\n";
    }
    int lines() const { return lines_; }

private:
    std::mt19937 rng_;
    int lines_ = 0;
};

struct LineFloodTest : ::testing::Test {
    LinkWorld w;

    void SetUp() override
    {
        w.state.DeviceOnline = true;
        w.transport.ConnectPort();
    }
    int deviceMessagesShown() const { return w.loggedCount(QStringLiteral(": KT350: ")); }
    // The counts of all summary lines so far.
    int discardedInSummaries() const
    {
        static const QRegularExpression summary(QStringLiteral(": (\\d+) weitere Zeilen verworfen$"));
        int n = 0;
        for (const auto &line : w.messages.lines())
            if (const auto m = summary.match(line.text); m.hasMatch())
                n += m.captured(1).toInt();
        return n;
    }
    int writesOf(const char *command) const
    {
        int n = 0;
        for (const QByteArray &written : w.port.writes)
            n += written.startsWith(command) ? 1 : 0;
        return n;
    }
};

TEST_F(LineFloodTest, FloodStaysBoundedEveryLineIsAccountedForAndPollingResumesAtOnce)
{
    // A status poll waits for its reply when 15 s of garbage at 133 kB/s (2 MB, about 14 times
    // the line rate) come in; the dispatcher passes every 5 ms take fewer lines than arrive.
    AddOrder(w.state, WinMain, QStringLiteral("GIS"), 0);
    ASSERT_TRUE(w.runUntilWrites(1));
    const size_t linesBefore = w.messages.lines().size();

    Garbage garbage(7);
    qint64 due = 0;
    qsizetype maxUnread = 0;
    for (int t = 0; t < 15000; t += OrderDispatcher::kTickMs) {
        QByteArray chunk;
        due += 667;
        while (chunk.size() < due)
            chunk += garbage.line();
        due -= chunk.size();
        w.port.feed(chunk);
        maxUnread = std::max(maxUnread, w.transport.unreadLines());
        w.runMs(OrderDispatcher::kTickMs);
    }
    ASSERT_GT(garbage.lines(), 30000);
    EXPECT_LE(maxUnread, SerialTransport::kMaxUnreadLines);
    // two periods of the gate: each lets its share through and ends with one summary line
    const size_t added = w.messages.lines().size() - linesBefore;
    EXPECT_LE(added, size_t(2 * (ReceivedTextGate::kLinesPerPeriod + 1)));
    EXPECT_GE(deviceMessagesShown(), ReceivedTextGate::kLinesPerPeriod);

    // the line is quiet: the poll goes out again within the text-message grace, and its
    // reply is taken
    const size_t writesAtEnd = w.port.writes.size();
    ASSERT_TRUE(w.runUntilWrites(writesAtEnd + 1, 1000));
    EXPECT_TRUE(w.port.writes.back().startsWith("GIS;"));
    w.port.feed(LinkWorld::Reply(QStringLiteral("TIS;01:02:03;2;0;750;0;0;1;1;")));
    w.runMs(20);
    ASSERT_FALSE(w.calls.empty());
    EXPECT_EQ(w.calls.back().status, OrderDone);
    EXPECT_TRUE(w.state.DeviceOnline);

    // once the period is over the summary tells how many lines were not shown: together with
    // those shown, every line that came in
    w.runMs(kPeriodMs);
    EXPECT_EQ(deviceMessagesShown() + discardedInSummaries(), garbage.lines());
    EXPECT_EQ(w.world.receivedText.pending(), 0);
}

TEST_F(LineFloodTest, DeviceMessagesAtTheInstrumentsOwnPaceAreAllShown)
{
    // one message every 2 s for a minute, as a real instrument sends them
    for (int i = 0; i < 30; ++i) {
        w.port.feed(QByteArray("TIM;Meldung ") + QByteArray::number(i) + "\r\n");
        w.runMs(2000);
    }
    EXPECT_EQ(deviceMessagesShown(), 30);
    EXPECT_FALSE(w.logged(QStringLiteral("weitere Zeilen verworfen")));
}

TEST_F(LineFloodTest, BurstShowsItsShareThenOneSummaryAndTheNextPeriodStartsAfresh)
{
    for (int i = 0; i < 25; ++i) {
        w.port.feed(QByteArray("TIM;Zeile ") + QByteArray::number(i) + "\r\n");
        w.runMs(40);
    }
    EXPECT_EQ(deviceMessagesShown(), ReceivedTextGate::kLinesPerPeriod);
    EXPECT_FALSE(w.logged(QStringLiteral("weitere Zeilen verworfen")));

    // the summary comes when the period is over, also with nothing more on the line: the
    // dispatcher asks to be woken for it
    EXPECT_GT(w.dispatcher.nextWakeDelayMs(), 0);
    w.runMs(kPeriodMs);
    EXPECT_TRUE(w.logged(QStringLiteral("      : 15 weitere Zeilen verworfen")));
    EXPECT_EQ(w.messages.lines().back().colour, colors::Blue);
    EXPECT_EQ(w.dispatcher.nextWakeDelayMs(), -1);

    w.port.feed("TIM;danach\r\n");
    w.runMs(10);
    EXPECT_TRUE(w.logged(QStringLiteral("KT350: danach")));
}

TEST_F(LineFloodTest, OverlongGarbageRaisesOnlyItsShareOfAlarms)
{
    QByteArray endless(125 * 40, 'x'); // 40 overflows in one receive event
    w.port.feed(endless);
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: KT350 Overflow: ")), ReceivedTextGate::kLinesPerPeriod);
    w.runMs(kPeriodMs + OrderDispatcher::kTickMs);
    EXPECT_TRUE(w.logged(QStringLiteral("30 weitere Zeilen verworfen")));
}

TEST_F(LineFloodTest, UnreadLinesBeyondTheLimitDropTheOldestAndAreCounted)
{
    QByteArray burst;
    for (int i = 0; i < 100; ++i)
        burst += "L" + QByteArray::number(1000 + i) + "\r\n";
    w.port.feed(burst);
    ASSERT_EQ(w.transport.unreadLines(), SerialTransport::kMaxUnreadLines);
    QByteArray first;
    ASSERT_TRUE(w.transport.ReadTelegram(first));
    EXPECT_EQ(first, "L" + QByteArray::number(1000 + 100 - SerialTransport::kMaxUnreadLines));
    EXPECT_EQ(w.world.receivedText.pending(), 100 - SerialTransport::kMaxUnreadLines);

    // reading and receiving alternate: the lines already read do not count against the limit
    for (int i = 0; i < 10; ++i)
        w.port.feed("M" + QByteArray::number(i) + "xxx\r\n");
    EXPECT_EQ(w.transport.unreadLines(), SerialTransport::kMaxUnreadLines);
    QByteArray line, last;
    while (w.transport.ReadTelegram(line))
        last = line;
    EXPECT_EQ(last, "M9xxx");
}

} // namespace
} // namespace kt350::test
