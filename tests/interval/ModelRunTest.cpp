// The interval run against the simulated instrument's model, on the manual clock: one exchange
// per 30 ms tick as the dispatcher makes them, the main window's status poll every 2 s decoded
// by the program's own status decoder.
#include "IntervalWorld.h"
#include "interval/IntervalTimes.h"
#include "link/Telegram.h"
#include "sim/InstrumentModel.h"
#include "status/DeviceStatus.h"
#include "status/FakeStatusView.h"

#include <gtest/gtest.h>

#include <deque>

namespace kt350::test {
namespace {

// Couples the test world with the simulated instrument and the program's status decoder. runUntil
// advances the manual clock tick by tick, and each tick carries at most one exchange through the
// model. The stop at 10:20 leaves room for the three full cycles that the test expects.
struct ModelRun {
    explicit ModelRun(double zeroSeconds) : model(Options(zeroSeconds), At(9, 58))
    {
        TPara &p = w.state.ProgPara;
        p.PiStopDate = QStringLiteral("07.12.2026");
        p.PiStopTime = QStringLiteral("10:20:00");
        p.PiMeasureInterval = QStringLiteral("00:02:00");
        p.PiStandByInterval = QStringLiteral("00:05:00");
        p.PiZeroBeforeMeasure = 60;
    }

    // Zero warm-up and no preloaded files leave the zero adjustment's length as the only thing the
    // test varies.
    static sim::SimOptions Options(double zeroSeconds)
    {
        sim::SimOptions o;
        o.warmUpSeconds = 0;
        o.zeroSeconds = zeroSeconds;
        o.preloadFiles = false;
        return o;
    }

    // fromRun marks orders copied from the run's sent list, whose replies also go back to the run;
    // status polls only reach the decoder.
    struct Order {
        bool fromRun;
        QString text;
    };

    void runUntil(TDateTime until)
    {
        // The clock is set before anything else, so every order and reply in this tick carries the
        // tick's time.
        for (TDateTime t = w.clock.now(); t <= until; t += 30 * kMillisecond) {
            w.clock.set(t);
            // nextPoll starts at 0, so the first tick always polls; after that, every 2 s of clock
            // time.
            if (t >= nextPoll) {
                queue.push_back({false, QStringLiteral("GIS")});
                nextPoll = t + 2 * kSecond;
            }
            // taken counts the run's orders already queued, so each enters the queue once, behind
            // any poll queued on the same tick.
            for (; taken < w.orders.size(); ++taken)
                queue.push_back({true, w.orders[taken].text});
            // Only the front order is exchanged; the rest wait for later ticks, like the
            // dispatcher's one exchange per tick.
            if (!queue.empty()) {
                const Order order = queue.front();
                queue.pop_front();
                exchange(order);
            }
            // Ticking after the exchange lets the run act on this tick's reply in the same tick.
            if (const auto ended = w.run->Tick())
                w.ends.push_back(*ended);
        }
    }

    void exchange(const Order &order)
    {
        const auto lines = model.handleLine(FrameTelegram(order.text), w.clock.now());
        ASSERT_EQ(lines.size(), 1u) << order.text.toStdString();
        const LineCheck reply = CheckReceivedLine(QString::fromLatin1(lines[0]).trimmed());
        ASSERT_EQ(reply.kind, LineKind::Reply);
        // Every reply is decoded, the run's own included, so the status view follows the model's
        // state.
        status.DecodeReply(reply.body);
        if (order.fromRun)
            w.run->HandleReply(10, reply.body, 0);
    }

    IntervalWorld w;
    sim::InstrumentModel model;
    FakeStatusView statusView;
    DeviceStatus status{w.world, statusView, {}};
    std::deque<Order> queue;
    size_t taken = 0;
    TDateTime nextPoll = 0;
};

// However short the instrument's zero adjustment, each phase is logged once per cycle and the
// instrument gets each mode command once per cycle.
TEST(IntervalModelRun, EachPhaseOncePerCycleWhateverTheZeroAdjustmentTakes)
{
    for (double zeroSeconds : {6.0, 0.3, 0.01}) {
        SCOPED_TRACE(zeroSeconds);
        ModelRun r(zeroSeconds);
        r.runUntil(At(9, 59));
        ASSERT_EQ(r.w.state.StateIndex, 2) << "the instrument waits in stand-by";
        ASSERT_TRUE(r.w.run->Start().started);
        r.runUntil(At(10, 21));

        QStringList logged;
        for (const FileLine &line : r.w.log())
            logged << line.text;
        QStringList expected{QStringLiteral("Start Intervallmessung KT350, Seriennr. %1").arg(r.w.state.DevSerialNo)};
        QStringList commands;
        // Each of the three cycles expects one log line and one mode command per phase; the run's
        // end adds a closing stand-by command.
        for (int cycle = 0; cycle < 3; ++cycle) {
            expected << QStringLiteral("Nullabgleich") << QStringLiteral("Messen") << QStringLiteral("Bereitschaft");
            commands << QStringLiteral("SAM;8") << QStringLiteral("SAM;4") << QStringLiteral("SAM;2");
        }
        expected << QStringLiteral("Endezeitpunkt erreicht");
        commands << QStringLiteral("SAM;2");
        EXPECT_EQ(logged, expected);

        QStringList sent;
        for (const SentOrder &o : r.w.orders)
            if (o.text.startsWith(QLatin1String("SAM;")))
                sent << o.text;
        EXPECT_EQ(sent, commands);
        // the data lines come from measuring phases only: the instrument measured when asked
        const QStringList data = r.w.data();
        ASSERT_GT(data.size(), 3);
        // The first three lines of the data file are skipped.
        for (qsizetype i = 3; i < data.size(); ++i)
            EXPECT_FALSE(data[i].contains(QLatin1String(";00000000;00000000;"))) << data[i].toStdString();
    }
}

} // namespace
} // namespace kt350::test
