/*
 * Runs the main window against the quick simulated instrument and opens the live display. A hook
 * on OrderAdded records the clock time of each GMV order the display queues, and counts the GIS
 * orders the main window queues. The test puts the program into StateIndex 3 and checks how the
 * requests are spaced and how the rows are coloured. It then returns to StateIndex 2 and checks
 * that requests stop, the last figures stay and every label turns grey.
 */
#include "app/MainWindowFixture.h"
#include "app/data/LiveDisplayWindow.h"
#include "app/main/MainWindow.h"
#include "core/WindowIds.h"

#include <QLabel>
#include <QMdiArea>
#include <QSet>

using namespace kt350;
using namespace kt350::testing;

namespace {

// The program against the simulated instrument with the live display open; every GMV of the
// display is written down with its moment.
class LiveDisplaySim : public MainWindowFixture {
protected:
    void openDisplay()
    {
        // The MeasureCycle of 0.5 gives the 0.5 s request spacing that the test checks further
        // down.
        start(quickInstrument(), QStringLiteral("MeasureCycle=0.5\r\nAskTime=1\r\nTimeCycle=0.2\r\n"));
        ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().StateIndex == 2; }));
        // The earlier OrderAdded handler is captured and still called at the end, so the recording
        // hook does not drop what was attached before it.
        auto wake = state().OrderAdded;
        state().OrderAdded = [this, wake] {
            // The hook reads the back of the queue, so it relies on being called right after the
            // new order has been appended.
            const TOrder &o = state().OrderQueue.back();
            if (o.Sender == WinLiveDisplay && o.TXData.startsWith("GMV;"))
                gmvTimes.push_back(clock.now());
            if (o.Sender == WinMain && o.TXData.startsWith("GIS;"))
                ++statusPolls;
            if (wake)
                wake();
        };
        state().ProgPara.Client[WinLiveDisplay].Tag1 = 1; // figures switched on
        window->OpenClient(WinLiveDisplay);
        display = window->mdiArea().findChild<LiveDisplayWindow *>();
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(state().WindowOpen[WinLiveDisplay]);
    }
    QLabel *label(const char *name) const { return display->findChild<QLabel *>(QString::fromLatin1(name)); }

    LiveDisplayWindow *display = nullptr;
    std::vector<TDateTime> gmvTimes;
    int statusPolls = 0;
};

} // namespace

TEST_F(LiveDisplaySim, PollsWhileMeasuringAndGreysInStandBy)
{
    openDisplay();
    EXPECT_TRUE(gmvTimes.empty()); // stand-by: no request

    window->deviceStatus().ModeButtonClicked(4);
    ASSERT_TRUE(waitFor([&] { return state().StateIndex == 3; }));
    QSet<QString> figures;
    // Each pass adds the current negative|positive text pair, so the wait ends only after six
    // requests and at least three distinct readings on screen.
    ASSERT_TRUE(waitFor([&] {
        figures.insert(label("lblNegMw")->text() + QLatin1Char('|') + label("lblPosMw")->text());
        return gmvTimes.size() >= 6 && figures.size() >= 3;
    }));
    // one request every interval (0.5 s), none sooner; each reply became a sample
    for (size_t i = 1; i < gmvTimes.size(); ++i)
        EXPECT_GE((gmvTimes[i] - gmvTimes[i - 1]) / kSecond, 0.5 - 1e-6) << i;
    // Samples are counted in the display's logic, separately from the requests recorded by the
    // hook.
    EXPECT_GE(display->liveLogic().Samples().size(), 4);
    EXPECT_EQ(label("lblPosMw")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label("lblNegMw")->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    window->deviceStatus().ModeButtonClicked(2);
    ASSERT_TRUE(waitFor([&] { return state().StateIndex == 2; }));
    // Stand-by queues no GMV orders to wait on, so three further GIS status polls from the main
    // window stand for time passing.
    const size_t requests = gmvTimes.size();
    const QString last = label("lblNegMw")->text();
    const int polls = statusPolls;
    ASSERT_TRUE(waitFor([&] { return statusPolls >= polls + 3; })); // a few status polls later
    EXPECT_EQ(gmvTimes.size(), requests);
    EXPECT_EQ(label("lblNegMw")->text(), last);
    // Outside measuring, all six labels of both rows share one grey.
    for (const char *name : {"lblPos", "lblPosMw", "lblPosUnit", "lblNeg", "lblNegMw", "lblNegUnit"})
        EXPECT_EQ(label(name)->palette().color(QPalette::WindowText), QColor(128, 128, 128)) << name;
}
