/*
 * Tests the system message list and the status panels against a manual clock and fake views that
 * record what was shown, redrawn or beeped. The log is built on the panels, so one report can both
 * add a line and change the message panel; SetUp connects both views before each test. The fixed
 * start time of the clock is what every expected time stamp prefix and the proposed RTF file name
 * are built from. The separate DataPanelSleepingTick tests make their own clock and panels to
 * check the data panel's countdown across ticks that were slept through.
 */
#include "core/Clock.h"
#include "core/Cp1252.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "support/FakeMessageView.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace kt350::test {
namespace {

// Records every redrawn panel index in order and counts beeps, so a test can tell which panels
// changed and how often.
struct FakePanelView final : StatusPanelView {
    std::vector<int> redrawn;
    int beeps = 0;
    void redrawPanel(int index) override { redrawn.push_back(index); }
    void beep() override { ++beeps; }
};

struct MessageLogTest : ::testing::Test {
    ManualClock clock{EncodeDateTime(2026, 12, 9, 14, 3, 7, 123)};
    StatusPanels panels;
    SysMessageLog log{clock, panels};
    FakeMessageView view;
    FakePanelView panelView;

    void SetUp() override
    {
        log.setView(&view);
        panels.setView(&panelView);
    }
};

TEST_F(MessageLogTest, ReportsCarryTimeStampPrefixAndColour)
{
    // One report and what it must leave behind: the list line, its colour, whether the window pops
    // up, and the message panel's text and mode (Art).
    struct Case {
        std::function<void()> report;
        QString line;
        TColor colour;
        bool popsUp;
        QString panelText;
        int panelMode;
    };
    // "  ALARM: " and "       : " are both nine characters wide, so alarm and plain lines line up
    // after the time stamp. Only ReportEvent rewrites the message panel (mode 1 for an alarm, 0
    // otherwise); the coloured and info reports leave "alt" in place.
    const std::vector<Case> cases = {
        {[&] { log.ReportEvent(QStringLiteral("Port fehlt"), true); }, QStringLiteral("09.12. 14:03:07:123  ALARM: Port fehlt"),
         colors::Red, true, QStringLiteral("Port fehlt"), 1},
        {[&] { log.ReportEvent(QStringLiteral("Verbindung"), false); }, QStringLiteral("09.12. 14:03:07:123       : Verbindung"),
         colors::Black, false, QStringLiteral("Verbindung"), 0},
        {[&] { log.ReportColoured(QStringLiteral("KT350: Hallo"), colors::Blue); },
         QStringLiteral("09.12. 14:03:07:123       : KT350: Hallo"), colors::Blue, false, QStringLiteral("alt"), 1},
        {[&] { log.ReportInfo(QStringLiteral("gespeichert")); }, QStringLiteral("09.12. 14:03:07:123       : gespeichert"),
         colors::Black, false, QStringLiteral("alt"), 1},
    };
    // Each case starts from an empty list and view and with "alt" in mode 1 on the panel, so a
    // report that leaves the panel alone can be told from one that rewrites it.
    for (const auto &c : cases) {
        view = FakeMessageView{};
        log.Clear();
        panels.ShowPanelMessage(QStringLiteral("alt"), true);
        c.report();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines().back().text, c.line);
        EXPECT_EQ(log.lines().back().colour, c.colour);
        ASSERT_EQ(view.shown.size(), 1u);
        EXPECT_EQ(view.shown.back().text, c.line);
        EXPECT_EQ(view.visible, c.popsUp);
        EXPECT_EQ(panels.panel(PanelMessage).Text, c.panelText);
        EXPECT_EQ(panels.panel(PanelMessage).Art, c.panelMode);
    }
}

TEST_F(MessageLogTest, EmptyAlarmClearsThePanelAndAddsNoLine)
{
    panels.ShowPanelMessage(QStringLiteral("alt"), true);
    // An empty alarm text only clears the panel: no line is added and the window is not popped up.
    log.ReportEvent(QString(), true);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(panels.panel(PanelMessage).Text.isEmpty());
    EXPECT_FALSE(view.visible);
    log.ReportColoured(QString(), colors::Blue);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MessageLogTest, AlarmPopsUpOnlyAHiddenWindow)
{
    // broughtToFront counts pop-ups; an alarm while the window is already visible must not bring
    // it forward again.
    view.visible = true;
    log.ReportEvent(QStringLiteral("a"), true);
    EXPECT_EQ(view.broughtToFront, 0);
    view.visible = false;
    log.ReportEvent(QStringLiteral("b"), true);
    EXPECT_EQ(view.broughtToFront, 1);
}

TEST_F(MessageLogTest, ListKeepsTheLast1001Lines)
{
    // 1500 reports leave the last 1001, so the first kept is number 1500 - 1001 = 499; the view is
    // trimmed in step with the list.
    for (int i = 0; i < 1500; ++i) {
        log.ReportInfo(QString::number(i));
        clock.advanceMs(1);
    }
    ASSERT_EQ(log.lines().size(), 1001u);
    EXPECT_TRUE(log.lines().front().text.endsWith(QStringLiteral(": 499")));
    EXPECT_TRUE(log.lines().back().text.endsWith(QStringLiteral(": 1499")));
    ASSERT_EQ(view.shown.size(), 1001u);
    EXPECT_EQ(view.shown.front().text, log.lines().front().text);
}

TEST_F(MessageLogTest, LoadSysMessagesShowsTheTailOfAFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("intervall.log"));
    QByteArray content;
    // The "ä" is written in code page 1252, so the expected texts show that loading decodes from
    // that code page.
    for (int i = 0; i < 150; ++i)
        content += ToCp1252(QStringLiteral("Zeile %1 ä\r\n").arg(i));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    // Of 150 lines the last 100 (numbers 50 to 149) are shown, without a time stamp prefix and in
    // the colour given, and the window is made visible.
    log.LoadSysMessages(name, colors::Green);
    ASSERT_EQ(log.lines().size(), 100u);
    EXPECT_EQ(log.lines().front().text, QStringLiteral("Zeile 50 ä"));
    EXPECT_EQ(log.lines().back().text, QStringLiteral("Zeile 149 ä"));
    EXPECT_EQ(log.lines().back().colour, colors::Green);
    EXPECT_TRUE(view.visible);

    // A file that cannot be read adds one red line with time stamp and the path instead.
    log.LoadSysMessages(dir.filePath(QStringLiteral("fehlt.log")), colors::Green);
    EXPECT_EQ(log.lines().back().text,
              QStringLiteral("09.12. 14:03:07:123 Kein Zugriff auf Datei ") + dir.filePath(QStringLiteral("fehlt.log")));
    EXPECT_EQ(log.lines().back().colour, colors::Red);
}

TEST_F(MessageLogTest, PanelsStartAsSpecifiedAndSwitchModes)
{
    EXPECT_EQ(panels.panel(PanelOnline).Text, QStringLiteral("Offline"));
    EXPECT_EQ(panels.backColour(PanelOnline), colors::Red);
    EXPECT_EQ(panels.panel(PanelData).Text, QStringLiteral("Data"));
    EXPECT_EQ(panels.backColour(PanelData), Rgb(128, 128, 0));
    EXPECT_EQ(panels.panel(PanelMessage).Width, 2000);

    panels.SetOnlinePanel(true);
    EXPECT_EQ(panels.panel(PanelOnline).Text, QStringLiteral("Online"));
    EXPECT_EQ(panels.backColour(PanelOnline), colors::Lime);
    panels.SetPortPanel(QStringLiteral("COM1"), true);
    EXPECT_EQ(panels.backColour(PanelPort), colors::White);
    EXPECT_EQ(panels.fontColour(PanelPort), colors::Red);
    panels.SetPortError(false);
    EXPECT_EQ(panels.backColour(PanelPort), colors::BtnFace);
    // The beep switch starts off; once switched on, an alarm on the message panel beeps once.
    EXPECT_EQ(panelView.beeps, 0); // beep switch is off at start
    panels.setBeep(true);
    panels.ShowPanelMessage(QStringLiteral("x"), true);
    EXPECT_EQ(panelView.beeps, 1);
    panels.ClearPanelMessage();
    EXPECT_TRUE(panels.panel(PanelMessage).Text.isEmpty());
    EXPECT_EQ(panels.panel(PanelMessage).Art, 0);
}

TEST_F(MessageLogTest, DataPanelLightsForAbout100Ms)
{
    // With 30 ms ticks the 100 ms display ends after 4 or 5 ticks depending on where the flash
    // falls; the loop stops at 10 ticks if the panel never goes dark.
    panels.setTickInterval(30);
    panels.FlashDataPanel();
    EXPECT_EQ(panels.backColour(PanelData), colors::Yellow);
    int ticks = 0;
    while (panels.panel(PanelData).Art == 1 && ticks < 10) {
        panels.TickPanels();
        ++ticks;
    }
    EXPECT_GE(ticks, 4);
    EXPECT_LE(ticks, 5);
    EXPECT_EQ(panels.backColour(PanelData), Rgb(128, 128, 0));
    EXPECT_EQ(panelView.redrawn.back(), PanelData);
}

// The tick timer sleeps while the data panel counts down and wakes for the tick that switches
// it off; that tick counts the ticks slept through, but only those after the last flash.
TEST(DataPanelSleepingTick, CountsOnlyTheTicksAfterTheLastFlash)
{
    // Times are in milliseconds after lastTick. Example: a flash at 31 ms misses the tick at 30,
    // so its four ticks are 60, 90, 120 and 150: still lit at 120, dark at 150, and
    // TicksUntilDataOff gives 5 (5 * 30 = 150).
    struct Case {
        int flashMs;  // after the last tick
        int wakeMs;   // the next tick, after the last one
        bool lit;     // afterwards
    };
    // 100 ms display time, 30 ms ticks: dark at the fourth tick after the flash. A flash at
    // a tick's own time came before that tick (else that tick would be the last one), one at
    // the last tick's time after it.
    for (const Case c : {Case{10, 90, true}, Case{10, 120, false}, Case{29, 120, false}, Case{30, 90, true},
                         Case{30, 120, false}, Case{31, 120, true}, Case{31, 150, false}, Case{0, 90, true},
                         Case{0, 120, false}}) {
        ManualClock clock;
        StatusPanels panels(&clock);
        panels.setTickInterval(30);
        const TDateTime lastTick = clock.now();
        // This tick makes lastTick the last tick before the flash, the reference for both the
        // countdown and the sleep below.
        panels.TickPanels(lastTick - 30 * kMillisecond, lastTick);
        clock.advanceMs(c.flashMs);
        panels.FlashDataPanel();
        const int due = panels.TicksUntilDataOff(lastTick);
        clock.set(lastTick + c.wakeMs * kMillisecond);
        // One call covers every tick from lastTick up to now, as the timer does after sleeping.
        panels.TickPanels(lastTick, clock.now());
        EXPECT_EQ(panels.panel(PanelData).Art == 1, c.lit) << "flash at " << c.flashMs << ", tick at " << c.wakeMs;
        // A wake before the tick the panel asked for leaves it lit; a wake at or after it switches
        // it off.
        EXPECT_EQ(c.lit, c.wakeMs < due * 30) << "the tick it asked for switches it off";
    }
}

TEST(DataPanelSleepingTick, AVeryLongSleepOrAClockSetForwardSwitchesItOff)
{
    ManualClock clock;
    StatusPanels panels(&clock);
    const TDateTime lastTick = clock.now();
    panels.FlashDataPanel();
    // TDateTime counts days, so 3650.0 is ten years ahead; the countdown must end rather than
    // stall or overflow.
    clock.set(lastTick + 3650.0); // ten years
    panels.TickPanels(lastTick, clock.now());
    EXPECT_EQ(panels.panel(PanelData).Art, 0);
    EXPECT_LT(panels.panel(PanelData).Zaehler, 0);
    // With the panel dark the countdown is negative and no wake is asked for (-1).
    EXPECT_EQ(panels.TicksUntilDataOff(clock.now()), -1);
}

// While the port is tried twice a second the same texts are set again and again: a panel is
// redrawn only when it changes.
TEST_F(MessageLogTest, PanelsAreRedrawnOnlyWhenTheyChange)
{
    // Only the redraws caused by the loop below are counted.
    panelView.redrawn.clear();
    for (int attempt = 0; attempt < 5; ++attempt) {
        panels.SetPortText(QStringLiteral("COM3"));
        panels.SetPortError(true);
        panels.SetOnlinePanel(false);
        panels.ClearPanelMessage();
    }
    // the port panel's text and its error colours once each; "Offline" and the empty message
    // panel were there already
    EXPECT_EQ(panelView.redrawn, (std::vector<int>{PanelPort, PanelPort}));
    // The online panel and the message panel change once each, making four redraws.
    panels.SetOnlinePanel(true);
    panels.ShowPanelMessage(QStringLiteral("x"), true);
    EXPECT_EQ(panelView.redrawn.size(), 4u);
    EXPECT_EQ(panels.panel(PanelOnline).Text, QStringLiteral("Online"));
}

TEST_F(MessageLogTest, SavesTheListAsRichTextWhereTheOperatorChose)
{
    QTemporaryDir dir;
    QString proposed;
    // The chooser receives the proposed path and returns the chosen one; an empty result means not
    // saved. With an empty list the chooser is not called at all and an alarm line is added.
    EXPECT_FALSE(log.SaveAsRtf(dir.path(), [&](const QString &p) { return proposed = p; }));
    EXPECT_TRUE(proposed.isEmpty()) << "nothing to save: no file is offered";
    EXPECT_TRUE(log.lines().back().text.endsWith(QStringLiteral(" ALARM: Keine Systemmeldungen vorhanden")));

    log.ReportColoured(QStringLiteral("blau {x}"), colors::Blue);
    // That alarm line and the blue line are now in the list, so the chooser is asked and its empty
    // answer gives the "not saved" alarm.
    EXPECT_FALSE(log.SaveAsRtf(dir.path(), [](const QString &) { return QString(); }));
    EXPECT_TRUE(log.lines().back().text.endsWith(QStringLiteral(" ALARM: Systemmeldungen nicht gespeichert.")));

    ASSERT_TRUE(log.SaveAsRtf(dir.path(), [&](const QString &p) { return proposed = p; }));
    // The proposed name is "KT350_" plus the clock's time as year, month, day, hour, minute and
    // second.
    EXPECT_EQ(proposed, dir.filePath(QStringLiteral("KT350_20261209140307.RTF")));
    QFile f(proposed);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // Braces in a line are escaped in the RTF so they are not read as groups.
    EXPECT_TRUE(rtf.contains("blau \\{x\\}"));
    EXPECT_TRUE(log.lines().back().text.contains(QStringLiteral("gespeichert.")));

    const QString unwritable = dir.filePath(QStringLiteral("fehlt/KT350.RTF"));
    // A folder that does not exist makes opening fail, which is reported as a line, not as an
    // exception.
    EXPECT_FALSE(log.SaveAsRtf(dir.path(), [&](const QString &) { return unwritable; }));
    EXPECT_TRUE(log.lines().back().text.contains(QStringLiteral("konnte nicht geöffnet werden!")));
}

} // namespace
} // namespace kt350::test
