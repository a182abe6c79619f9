// The interval window's logic against a fake window.
#include "interval/IntervalLogic.h"
#include "interval/IntervalTimes.h"
#include "IntervalWorld.h"

#include <gtest/gtest.h>

#include <map>

namespace kt350::test {
namespace {

// Records the last value of each call and counts some of them (texts, LED, running and time
// writes). Tests can then check both what the window shows and that the logic writes only on a
// change.
struct FakeIntervalView : IntervalView {
    // Pickers are keyed by name, and nullopt means the logic cleared that picker.
    std::map<QString, std::optional<TDateTime>> pickers;
    std::map<IntervalSecondsField, QString> seconds;
    std::map<IntervalTimeField, QString> times;
    std::map<IntervalTimeField, int> timeWrites;
    std::optional<IntervalSecondsField> focused;
    bool zeroAdjust = false, durationFix = false, running = false;
    QString fileName, clock, status, messageBox;
    bool statusError = false;
    bool ledChecked = false, ledBlink = false;
    TColor ledColour = 0;
    int ledWrites = 0, runningWrites = 0, texts = 0;
    std::optional<PhaseLeds> phase;

    void initTexts() override { ++texts; }
    void showStartDate(std::optional<TDateTime> d) override { pickers[QStringLiteral("startDate")] = d; }
    void showStartTime(std::optional<TDateTime> t) override { pickers[QStringLiteral("startTime")] = t; }
    void showStopDate(std::optional<TDateTime> d) override { pickers[QStringLiteral("stopDate")] = d; }
    void showStopTime(std::optional<TDateTime> t) override { pickers[QStringLiteral("stopTime")] = t; }
    void showSpan(RunSettingsEditor::Span s, std::optional<TDateTime> v) override
    {
        // A span picker is keyed by "span" followed by the span's number.
        pickers[QStringLiteral("span%1").arg(int(s))] = v;
    }
    void showSeconds(IntervalSecondsField f, const QString &t) override { seconds[f] = t; }
    void focusSeconds(IntervalSecondsField f) override { focused = f; }
    void showZeroAdjust(bool on) override { zeroAdjust = on; }
    void showDurationFix(bool on) override { durationFix = on; }
    void showFileName(const QString &n) override { fileName = n; }
    void setRunning(bool r) override { running = r; ++runningWrites; }
    void setActiveLed(bool c, bool b, TColor col) override { ledChecked = c; ledBlink = b; ledColour = col; ++ledWrites; }
    void setPhaseLeds(PhaseLeds l) override { phase = l; }
    void showClock(const QString &t) override { clock = t; }
    void showTime(IntervalTimeField f, const QString &t) override { times[f] = t; ++timeWrites[f]; }
    void showStatus(const QString &t, bool e) override { status = t; statusError = e; }
    void showMessageBox(const QString &t) override { messageBox = t; }
};

// The logic's orders go into the program's order queue; the stand-in takes them from there.
struct LogicWorld : IntervalWorld {
    FakeIntervalView view;
    // `logic` is declared after `view`, so the view is built before the logic takes its reference.
    // Swapping the two members would hand the logic an unbuilt view.
    IntervalLogic logic{world, view};

    // Moves every queued order into `orders`, where FollowingInstrument looks for them. Emptying
    // the queue keeps any order from being taken twice, and every order must come from the
    // interval window.
    void takeQueuedOrders()
    {
        for (const TOrder &o : state.OrderQueue) {
            EXPECT_EQ(o.Sender, WinInterval);
            // the command text without ";", the checksum and CR LF
            orders.push_back({clock.now(), QString::fromLatin1(o.TXData.left(o.TXData.size() - 8))});
        }
        state.OrderQueue.clear();
    }
    // Ticks every 100 ms: the display does not depend on the 30 ms of the real tick.
    void tickLogic(TDateTime until)
    {
        constexpr int kStepMs = 100;
        const TDateTime base = clock.now();
        // Only whole 100 ms steps are ticked, so a span that is not a multiple of 100 ms stops the
        // clock short of `until`. From 09:59:00 to 09:59:30 that is 300 ticks, ending exactly at
        // 09:59:30.
        const qint64 ticks = MillisecondsBetween(base, until) / kStepMs;
        for (qint64 n = 1; n <= ticks; ++n) {
            clock.set(base + n * kStepMs * kMillisecond);
            // Orders are taken first, so the instrument sees what the last tick queued and can
            // answer the scheduler before the logic ticks again.
            takeQueuedOrders();
            instrument.step(clock.now(), state, orders, &logic.scheduler());
            logic.Tick();
        }
    }
};

TEST(IntervalLogic, ShownFillsTheSettingsAndClearsInvalidPickers)
{
    LogicWorld w;
    // An hour of 25 is not a valid stop time, so the stop-time picker is cleared rather than
    // filled.
    w.state.ProgPara.PiStopTime = QStringLiteral("25:00:00");
    w.logic.Shown();
    EXPECT_EQ(w.view.texts, 1);
    EXPECT_EQ(w.view.pickers[QStringLiteral("startDate")], ParseRunDate(QStringLiteral("07.12.2026")));
    EXPECT_FALSE(w.view.pickers[QStringLiteral("stopTime")].has_value());
    EXPECT_EQ(w.view.seconds[IntervalSecondsField::ZeroBeforeMeasure], QStringLiteral("180"));
    // Seconds fields are padded to three characters: 10 shows as " 10", while 180 fills all three.
    EXPECT_EQ(w.view.seconds[IntervalSecondsField::DataDelay], QStringLiteral(" 10"));
    EXPECT_TRUE(w.view.zeroAdjust);
    EXPECT_EQ(w.view.fileName, QStringLiteral("Kampagne"));
    EXPECT_TRUE(w.view.times.empty()); // no run: no times
}

// The three flags light in turn for instrument states 2, 3 and 4.
constexpr PhaseLeds kStandByLit{true, false, false};
constexpr PhaseLeds kMeasuringLit{false, true, false};

// The phase LEDs light the instrument's state; warm-up, system test and an unknown state light none.
TEST(IntervalLogic, PhaseLedsOfTheInstrumentState)
{
    const struct {
        int stateIndex;
        PhaseLeds lit;
    } cases[] = {
        {-1, {}}, {0, {}}, {1, {}}, {2, kStandByLit}, {3, kMeasuringLit}, {4, {false, false, true}}, {5, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stateIndex);
        EXPECT_EQ(IntervalLogic::PhaseLedsOf(c.stateIndex), c.lit);
    }
}

// The Aktiv LED blinks in the colour of the wanted phase; controls are locked during a run;
// the time fields follow the schedule; the phase LEDs follow the instrument.
TEST(IntervalLogic, RunShownInTheWindow)
{
    LogicWorld w;
    w.logic.Shown();
    w.tickLogic(At(9, 59, 30));
    EXPECT_FALSE(w.view.ledChecked);
    EXPECT_FALSE(w.view.running);
    EXPECT_EQ(w.view.clock, QStringLiteral("07.12.26 - 09:59:30"));
    EXPECT_EQ(w.view.phase, kStandByLit);

    w.logic.StartClicked();
    EXPECT_EQ(w.view.times[IntervalTimeField::StartZeroAdjust], QStringLiteral("07.12.26 - 10:00:00"));
    EXPECT_EQ(w.view.times[IntervalTimeField::StartMeasure], QStringLiteral("07.12.26 - 10:03:00"));
    EXPECT_EQ(w.view.times[IntervalTimeField::NextData], QStringLiteral("07.12.26 - 10:03:10"));
    EXPECT_EQ(w.view.times[IntervalTimeField::StartStandBy], QStringLiteral("07.12.26 - 10:13:00"));
    EXPECT_EQ(w.view.times[IntervalTimeField::MeasureTime], QStringLiteral("00:10:00"));
    EXPECT_EQ(w.view.times[IntervalTimeField::StandByTime], QStringLiteral("01:00:00"));

    struct Row {
        TDateTime at;
        bool blink;
        TColor colour;
        PhaseLeds phase;
    } rows[] = {
        {At(9, 59, 40), false, colors::Yellow, kStandByLit},   // started, waiting
        {At(10, 1), true, colors::Fuchsia, kMeasuringLit},     // zero adjustment wanted; the instrument already measures
        {At(10, 5), true, colors::Lime, kMeasuringLit},        // measuring
        {At(10, 20), true, colors::Yellow, kStandByLit},       // stand-by
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(MomentText(r.at).toStdString());
        w.tickLogic(r.at);
        EXPECT_TRUE(w.view.ledChecked);
        EXPECT_EQ(w.view.ledBlink, r.blink);
        EXPECT_EQ(w.view.ledColour, r.colour);
        EXPECT_TRUE(w.view.running);
        EXPECT_EQ(w.view.phase, r.phase);
    }
    // After stand-by starts at 10:13, the next measuring is one stand-by interval later at 11:13,
    // with its zero adjustment 180 s before, at 11:10.
    EXPECT_EQ(w.view.times[IntervalTimeField::StartMeasure], QStringLiteral("07.12.26 - 11:13:00"));
    EXPECT_EQ(w.view.times[IntervalTimeField::StartZeroAdjust], QStringLiteral("07.12.26 - 11:10:00"));
    EXPECT_EQ(w.view.times[IntervalTimeField::StandByTime], QStringLiteral("00:50:00"));
    // There are five LED writes: the unlit one before the start and one for each of the four rows'
    // changes. The two running writes are false before the start and true after it.
    EXPECT_EQ(w.view.ledWrites, 5); // written only when something changed
    EXPECT_EQ(w.view.runningWrites, 2);

    w.logic.StopClicked();
    // Stopping shows its text at once, not as an error, while the LED and running state follow on
    // the next tick.
    EXPECT_EQ(w.view.status, QStringLiteral("Ende durch Bediener"));
    EXPECT_FALSE(w.view.statusError);
    w.tickLogic(At(10, 21));
    EXPECT_FALSE(w.view.ledChecked);
    EXPECT_FALSE(w.view.running);
}

// An ended run has no next phases: whether it ended by its end time or by the operator, the
// window shows no times any more, as when it is opened without a run.
TEST(IntervalLogic, EndedRunShowsNoTimes)
{
    // Each way of ending runs on a fresh world whose stop is at 10:30 on the start day.
    for (bool byOperator : {false, true}) {
        SCOPED_TRACE(byOperator ? "operator" : "end time");
        LogicWorld w;
        w.state.ProgPara.PiStopDate = QStringLiteral("07.12.2026");
        w.state.ProgPara.PiStopTime = QStringLiteral("10:30:00");
        w.logic.Shown();
        w.logic.StartClicked();
        w.tickLogic(At(10, 20));
        // At 10:20 all six time fields are filled, so the later check that they are empty means
        // something.
        ASSERT_EQ(w.view.times.size(), 6u);
        for (const auto &[field, text] : w.view.times)
            ASSERT_FALSE(text.isEmpty()) << int(field);
        if (byOperator)
            w.logic.StopClicked();
        // Ticking past 10:30 ends the run in the end-time case, and in both cases it brings the
        // view up to date.
        w.tickLogic(At(10, 31));
        ASSERT_FALSE(w.state.ProgPara.PiOnOff);
        EXPECT_EQ(w.view.status, byOperator ? QStringLiteral("Ende durch Bediener") : QStringLiteral("Endezeitpunkt erreicht"));
        for (const auto &[field, text] : w.view.times)
            EXPECT_TRUE(text.isEmpty()) << int(field) << " " << text.toStdString();
    }
}

TEST(IntervalLogic, FailedStartShowsItsTextInAMessageBox)
{
    LogicWorld w;
    w.logic.Shown();
    // A data interval of 10 min, equal to the 10 min measuring interval, is enough to refuse the
    // start.
    w.state.ProgPara.PiDataInterval = QStringLiteral("00:10:00");
    w.logic.StartClicked();
    // The box text keeps its trailing space, the same text is logged as an alarm, and PiOnOff
    // stays off.
    EXPECT_EQ(w.view.messageBox, QStringLiteral("Messintervall ist kleiner als Speicherintervall "));
    EXPECT_FALSE(w.state.ProgPara.PiOnOff);
    EXPECT_TRUE(w.alarmed(QStringLiteral("Messintervall ist kleiner als Speicherintervall")));
}

TEST(IntervalLogic, SecondsFieldsAndSettings)
{
    LogicWorld w;
    w.logic.Shown();
    // A key other than a digit or "-" is refused with an error status, and an accepted key clears
    // the status.
    EXPECT_FALSE(w.logic.SecondsKey(IntervalSecondsField::DataDelay, QLatin1Char('x')));
    EXPECT_EQ(w.view.status, QStringLiteral("Nur Zeichen \"0123456789-\" möglich!"));
    EXPECT_TRUE(w.view.statusError);
    EXPECT_TRUE(w.logic.SecondsKey(IntervalSecondsField::DataDelay, QLatin1Char('7')));
    EXPECT_TRUE(w.view.status.isEmpty());

    // A value over 9999 is refused: focus returns to the field and the stored 180 stays. An
    // accepted 60 is stored and shown padded as " 60".
    EXPECT_FALSE(w.logic.SecondsExit(IntervalSecondsField::ZeroBeforeMeasure, QStringLiteral("12345")));
    EXPECT_EQ(w.view.status, QStringLiteral("Wert muss kleiner oder gleich 9999 sein"));
    EXPECT_EQ(w.view.focused, IntervalSecondsField::ZeroBeforeMeasure);
    EXPECT_EQ(w.state.ProgPara.PiZeroBeforeMeasure, 180);
    EXPECT_TRUE(w.logic.SecondsExit(IntervalSecondsField::ZeroBeforeMeasure, QStringLiteral("60")));
    EXPECT_EQ(w.state.ProgPara.PiZeroBeforeMeasure, 60);
    EXPECT_EQ(w.view.seconds[IntervalSecondsField::ZeroBeforeMeasure], QStringLiteral(" 60"));

    // "Dauer ist fest": the stop picker follows the start
    w.logic.StartDateChanged(*ParseRunDate(QStringLiteral("09.12.2026")));
    // The one-day span from 07.12 to 08.12 is kept, so start 09.12 gives stop 10.12. Once the
    // duration is no longer fixed, a new start leaves the stop at 10.12.
    EXPECT_EQ(w.state.ProgPara.PiStopDate, QStringLiteral("10.12.2026"));
    EXPECT_EQ(w.view.pickers[QStringLiteral("stopDate")], ParseRunDate(QStringLiteral("10.12.2026")));
    w.logic.DurationFixToggled(false);
    w.logic.StartDateChanged(*ParseRunDate(QStringLiteral("08.12.2026")));
    EXPECT_EQ(w.state.ProgPara.PiStopDate, QStringLiteral("10.12.2026"));
    // Outer spaces are trimmed from the file name, while inner ones are kept.
    w.logic.FileNameExit(QStringLiteral("  Halle 3 "));
    EXPECT_EQ(w.state.ProgPara.PiFilename, QStringLiteral("Halle 3"));
}

TEST(IntervalLogic, LogAndDataIntoTheMessageWindow)
{
    LogicWorld w;
    w.logic.Shown();
    // Without a run there is no data file, so nothing reaches the message window.
    w.logic.DataClicked(); // no run yet: no data file
    EXPECT_TRUE(w.messages.lines().empty());
    w.logic.StartClicked();
    w.tickLogic(At(10, 4));
    // The last log line goes into the message window in RGB 128,0,128, and the last data line
    // below in 128,128,0.
    w.logic.LogClicked();
    ASSERT_FALSE(w.messages.lines().empty());
    EXPECT_EQ(w.messages.lines().back().text, ReadLines(w.state.ProgPara.PiLogdat).last());
    EXPECT_EQ(w.messages.lines().back().colour, Rgb(128, 0, 128));
    w.logic.DataClicked();
    EXPECT_EQ(w.messages.lines().back().text, w.data().last());
    EXPECT_EQ(w.messages.lines().back().colour, Rgb(128, 128, 0));
}

} // namespace
} // namespace kt350::test
