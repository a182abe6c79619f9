// The amplifier balance on the manual clock: the window's logic ticks every 30 ms as the main
// window does, and its orders are answered at once by the simulated instrument's model.
#include "ManualModeWorld.h"

#include "core/Utf8Text.h"
#include "link/Telegram.h"
#include "service/ManualModeValues.h"
#include "sim/InstrumentModel.h"
#include "sim/LiveValues.h"

#include <QRegularExpression>

namespace kt350::test {
namespace {

struct BalanceRun {
    // model takes its start time from w's clock, which works because w is declared before model
    // and so is built first.
    explicit BalanceRun(int dwellSeconds) : model(Options(), w.clock.now())
    {
        // This goes straight to the model rather than through the window, so it sets the model's
        // state without showing up in sent.
        exchange(QStringLiteral("SAM;4")); // measuring
        w.c(Mc::eWartezeit).textValue = QString::number(dwellSeconds);
    }

    static sim::SimOptions Options()
    {
        sim::SimOptions o;
        o.kind = sim::DeviceKind::KT350;
        o.warmUpSeconds = 0;
        o.preloadFiles = false;
        return o;
    }

    // Frames the text as a telegram, hands it to the model and returns the checked reply's body.
    // Anything other than exactly one reply line gives an empty string.
    QString exchange(const QString &text)
    {
        const auto lines = model.handleLine(FrameTelegram(text), w.clock.now());
        if (lines.size() != 1)
            return {};
        return CheckReceivedLine(QString::fromLatin1(lines[0]).trimmed()).body;
    }

    // Runs the main window's tick for `seconds`; every queued order is answered before the
    // next tick while the link is up, and the orders sent are kept.
    void run(double seconds)
    {
        const TDateTime until = w.clock.now() + seconds * kSecond;
        // Each pass advances the clock 30 ms and then ticks. While DeviceOnline is false, no
        // orders are taken or answered.
        while (w.clock.now() < until) {
            w.clock.advanceMs(30);
            w.logic->Tick();
            if (!w.state.DeviceOnline)
                continue;
            for (const QString &order : w.take()) {
                sent << order;
                const QString reply = exchange(order);
                // Each reply goes back at once, so the logic has its answer before the next tick.
                w.logic->HandleReply(10, reply, 0);
            }
        }
    }

    // The number of GMV sent between the range telegrams, one entry per range.
    std::vector<int> pollsPerRange() const
    {
        // A GMV counts toward the last range opened by an SMR;0 order. SMR;1 opens no entry, and
        // GMVs sent before the first range are not counted.
        std::vector<int> polls;
        for (const QString &order : sent) {
            if (order.startsWith(QLatin1String("SMR;0;")))
                polls.push_back(0);
            else if (order == QLatin1String("GMV") && !polls.empty())
                ++polls.back();
        }
        return polls;
    }
    QStringList rangeOrders() const { return sent.filter(QRegularExpression(QStringLiteral("^SMR;"))); }

    ManualModeWorld w;
    sim::InstrumentModel model;
    QStringList sent;
};

QStringList ExpectedRangeOrders()
{
    QStringList expected;
    // Range codes run from 7 down to 0, each set on both sides, and code 8 at the end restores the
    // automatic range.
    for (int code = 7; code >= 0; --code)
        expected << QStringLiteral("SMR;0;%1").arg(code) << QStringLiteral("SMR;1;%1").arg(code);
    return expected << QStringLiteral("SMR;0;8") << QStringLiteral("SMR;1;8");
}

TEST(AmplifierBalance, StepsThroughEveryRangeAndAveragesTheSettledReadings)
{
    BalanceRun r(20);
    r.w.c(Mc::btnStart).userClick();
    EXPECT_FALSE(r.w.c(Mc::btnStart).enabledValue);
    EXPECT_TRUE(r.w.c(Mc::btnStop).enabledValue);
    // Eight ranges of 20 s each, plus one second for the closing orders.
    r.run(8 * 20 + 1);

    EXPECT_FALSE(r.w.logic->balance().scan().running());
    EXPECT_TRUE(r.w.c(Mc::btnStart).enabledValue);
    EXPECT_FALSE(r.w.c(Mc::btnStop).enabledValue);
    EXPECT_EQ(r.rangeOrders(), ExpectedRangeOrders());
    const std::vector<int> polls = r.pollsPerRange();
    ASSERT_EQ(polls.size(), 9u); // eight ranges and the return to automatic
    for (size_t range = 0; range < 8; ++range) {
        EXPECT_GE(polls[range], 9) << range;
        EXPECT_LE(polls[range], 10) << range;
    }
    EXPECT_EQ(polls[8], 0);

    // Row 1 ("1 k") to row 8 ("40M"): the readings after the settling time and their means,
    // no more than the range's full scale.
    const QRegularExpression average(QStringLiteral("^ ?(\\d+): (\\d+)$"));
    for (int row = 1; row <= 8; ++row) {
        SCOPED_TRACE(row);
        // Row r shows range code 8 - r, so row 1 is code 7 and row 8 is code 0.
        EXPECT_EQ(r.w.view.grid[size_t(row)][0], RangeText(8 - row));
        for (int column = 1; column <= 2; ++column) {
            const auto m = average.match(r.w.view.grid[size_t(row)][size_t(column)]);
            ASSERT_TRUE(m.hasMatch()) << r.w.view.grid[size_t(row)][size_t(column)].toStdString();
            // Seven or eight of each range's readings fall after the settling time and are
            // averaged.
            EXPECT_GE(m.captured(1).toInt(), 7);
            EXPECT_LE(m.captured(1).toInt(), 8);
            EXPECT_GT(m.captured(2).toInt(), 0);
            EXPECT_LE(m.captured(2).toInt(), sim::LiveValues::fullScale(8 - row));
        }
    }
    EXPECT_EQ(r.w.c(Mc::tsMBNeg).positionValue(), 8) << "the instrument is back on automatic range";
}

TEST(AmplifierBalance, TheAverageCountsOnlyReadingsAfterTheSettlingTime)
{
    // Readings fed by hand: before 4 s the row shows the reading as it is, from 4 s on the
    // count and the integer mean.
    ManualModeWorld w;
    w.c(Mc::eWartezeit).textValue = QStringLiteral("30");
    w.logic->StartClick();
    w.logic->Tick(); // state 10
    w.logic->Tick(); // range 7 set
    EXPECT_EQ(w.take(), (QStringList{QStringLiteral("SMR;0;7"), QStringLiteral("SMR;1;7")}));
    const auto reading = [&](int neg, int pos) {
        w.logic->HandleReply(10, QStringLiteral("TMV;1;%1;7;0;%2;7;").arg(neg).arg(pos), 0);
        w.clock.advanceMs(30);
        w.logic->Tick();
    };
    w.logic->Tick(); // the first request
    EXPECT_EQ(w.take(), QStringList{QStringLiteral("GMV")});
    reading(500, 600);
    EXPECT_EQ(w.view.grid[1][1], QStringLiteral("     500"));
    EXPECT_EQ(w.view.grid[1][2], QStringLiteral("     600"));
    // Moving the clock 4 s passes the settling time, so the readings from the next request on are
    // counted.
    w.clock.advanceSeconds(4);
    w.logic->Tick(); // the next request; readings from here on are averaged
    EXPECT_EQ(w.take(), QStringList{QStringLiteral("GMV")});
    reading(101, 200);
    reading(102, 201);
    EXPECT_EQ(w.view.grid[1][1], QStringLiteral(" 2: 101"));
    EXPECT_EQ(w.view.grid[1][2], QStringLiteral(" 2: 200"));
    reading(-7, 200); // truncated towards zero: 196 / 3
    EXPECT_EQ(w.view.grid[1][1], QStringLiteral(" 3: 65"));
    w.c(Mc::labIonNeg).textValue = QStringLiteral("x");
    w.logic->HandleReply(10, QStringLiteral("TMV;1;;7;0;5;7;"), 0);
    w.logic->Tick();
    EXPECT_EQ(w.view.grid[1][1], QStringLiteral(" 3: 65")) << "a reading that is no number is not counted";
}

TEST(AmplifierBalance, NoDwellTimeGivesNoReadingsAndABadOneTwentySeconds)
{
    BalanceRun r(0);
    r.w.logic->StartClick();
    // With a dwell of 0 the scan sets every range without a single GMV and leaves the grid empty.
    r.run(2);
    EXPECT_FALSE(r.w.logic->balance().scan().running());
    EXPECT_EQ(r.rangeOrders(), ExpectedRangeOrders());
    EXPECT_FALSE(r.sent.contains(QStringLiteral("GMV")));
    for (int row = 1; row <= 8; ++row)
        EXPECT_TRUE(r.w.view.grid[size_t(row)][1].isEmpty()) << row;

    BalanceRun bad(0);
    // An empty dwell is replaced by 20 and written back to the field, so after 19.5 s only range 7
    // has been set, and the next range follows within another second.
    bad.w.c(Mc::eWartezeit).textValue = QStringLiteral("");
    bad.w.logic->StartClick();
    bad.run(19.5);
    EXPECT_EQ(bad.w.c(Mc::eWartezeit).textValue, QStringLiteral("20"));
    EXPECT_EQ(bad.rangeOrders(), (QStringList{QStringLiteral("SMR;0;7"), QStringLiteral("SMR;1;7")}));
    bad.run(1);
    EXPECT_EQ(bad.rangeOrders().size(), 4);
}

TEST(AmplifierBalance, StopWhileOfflineTakesEffectWhenTheLinkIsBack)
{
    BalanceRun r(20);
    r.w.logic->StartClick();
    r.run(5);
    // A stop while offline is held back: the scan keeps running and nothing is sent until the link
    // returns.
    r.w.state.DeviceOnline = false;
    r.w.logic->SetOnOffLine(false);
    r.w.logic->StopClick();
    r.run(60);
    EXPECT_TRUE(r.w.logic->balance().scan().running());
    EXPECT_TRUE(r.w.take().isEmpty()) << "nothing is sent offline";
    EXPECT_FALSE(r.w.c(Mc::btnStart).enabledValue);
    EXPECT_TRUE(r.w.c(Mc::btnStop).enabledValue);

    r.w.state.DeviceOnline = true;
    r.w.logic->SetOnOffLine(true);
    EXPECT_FALSE(r.w.c(Mc::btnStart).enabledValue) << "still running until the next tick";
    r.sent.clear();
    r.run(0.05);
    // The first tick back online carries out the held stop by setting code 8 on both sides.
    EXPECT_EQ(r.sent, (QStringList{QStringLiteral("SMR;0;8"), QStringLiteral("SMR;1;8")}));
    EXPECT_FALSE(r.w.logic->balance().scan().running());
    EXPECT_TRUE(r.w.c(Mc::btnStart).enabledValue);
    EXPECT_FALSE(r.w.c(Mc::btnStop).enabledValue);
}

TEST(AmplifierBalance, BelongsToTheProgramAndGoesOnInAReopenedWindow)
{
    BalanceRun r(20);
    r.w.logic->StartClick();
    r.run(45); // range 5 ("25k") for 5 s
    r.w.state.WindowOpen[WinManualMode] = false;
    // Destroying the window's logic leaves amplifierScan, which belongs to the world, still
    // running.
    r.w.logic.reset(); // the window closes; the balance waits
    EXPECT_TRUE(r.w.world.amplifierScan.running());
    r.w.clock.advanceSeconds(300);

    r.w.open();
    EXPECT_FALSE(r.w.c(Mc::btnStart).enabledValue) << "a balance is running";
    EXPECT_TRUE(r.w.c(Mc::btnStop).enabledValue);
    r.w.c(Mc::eWartezeit).textValue = QStringLiteral("20");
    r.sent.clear();
    // The reopened window takes up the running scan. Range 5 is measured again from the start, and
    // range 4 follows after 20 s.
    r.run(20.5);
    EXPECT_EQ(r.rangeOrders(), (QStringList{QStringLiteral("SMR;0;5"), QStringLiteral("SMR;1;5"), QStringLiteral("SMR;0;4"),
                                            QStringLiteral("SMR;1;4")}))
        << "the interrupted range is measured again in full";
    // Row 3 is range code 5, and it shows an averaged count from the repeated range.
    EXPECT_TRUE(r.w.view.grid[3][1].contains(QLatin1Char(':'))) << r.w.view.grid[3][1].toStdString();
    r.w.c(Mc::btnStop).userClick();
    r.run(0.05);
    EXPECT_FALSE(r.w.world.amplifierScan.running());
}

} // namespace
} // namespace kt350::test
