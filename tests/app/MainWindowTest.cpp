#include "MainWindowFixture.h"

#include "app/main/StatusArea.h"
#include "app/main/StatusBarWidget.h"
#include "app/main/SysMessageWindow.h"
#include "core/IniFile.h"
#include "widgets/TArrowBtn.h"
#include "widgets/TLedCheck.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

using namespace kt350;
using namespace kt350::testing;

namespace {

using App = MainWindowFixture;

TEST_F(App, StartupGoesOnlineAndShowsTheInstrumentOfEachType)
{
    const struct {
        sim::DeviceKind kind;
        const char *serial;
        const char *typeLabel;
        bool climate;
        bool pressure;
        const char *akku;
    } cases[] = {
        {sim::DeviceKind::KT350, "350123", "KT350", true, false, "^ \\d+\\.\\d V$"},
        {sim::DeviceKind::KT350V2, "351042", "KT350V2", true, true, "^ \\d+\\.\\d V \\(\\d+%\\)$"},
        {sim::DeviceKind::PreAmpTester, "359007", "KT3PAT", false, false, "^ \\d+\\.\\d V \\(\\d+%\\)$"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typeLabel);
        QFile::remove(iniPath());
        start(quickInstrument(c.kind), QStringLiteral("AskTime=1\r\nTimeCycle=0.2\r\n"));
        ASSERT_TRUE(waitFor([&] { return state().DeviceOnline; }));
        EXPECT_TRUE(waitFor([&] { return panelText(StatusPanel::Status) == QStringLiteral("Bereitschaft"); }));
        EXPECT_EQ(panelText(StatusPanel::SerNr), QString::fromLatin1(c.serial));
        EXPECT_EQ(panelText(StatusPanel::Geraetetyp), QString::fromLatin1(c.typeLabel));
        EXPECT_TRUE(panelText(StatusPanel::Laufzeit).endsWith(QStringLiteral(" hh:mm:ss"))) << panelText(StatusPanel::Laufzeit).toStdString();
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.akku)).match(panelText(StatusPanel::Akku)).hasMatch())
            << panelText(StatusPanel::Akku).toStdString();
        EXPECT_EQ(panelText(StatusPanel::Stoerung), QString());
        ValuePanel *status = window->statusArea().panel(StatusPanel::Status);
        EXPECT_EQ(status->backgroundColour(), colors::BtnFace);
        EXPECT_EQ(status->fontColour(), colors::Black);
        EXPECT_TRUE(window->statusArea().modeButton(4)->isEnabled());
        EXPECT_EQ(window->statusArea().climateVisible(), c.climate);
        if (c.climate) {
            EXPECT_TRUE(waitFor([&] { return panelText(StatusPanel::TempValue).endsWith(QStringLiteral("°C")); }))
                << panelText(StatusPanel::TempValue).toStdString();
            EXPECT_TRUE(panelText(StatusPanel::HumiValue).endsWith(QStringLiteral(" %")));
        }
        if (c.pressure) {
            EXPECT_TRUE(waitFor([&] { return panelText(StatusPanel::Druck).endsWith(QStringLiteral(" mbar")); }));
        }
        EXPECT_EQ(world->panels.panel(PanelOnline).Text, QStringLiteral("Online"));
        EXPECT_EQ(world->panels.panel(PanelPort).Text, QStringLiteral("SIM"));
        TearDown();
    }
}

TEST_F(App, ModeButtonsAndRecordButtonDriveTheInstrument)
{
    start(quickInstrument(), QStringLiteral("AskTime=1\r\nTimeCycle=0.2\r\n"));
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline; }));
    StatusArea &area = window->statusArea();

    QTest::mouseClick(area.modeButton(4), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return panelText(StatusPanel::Status) == QStringLiteral("Messen"); }));
    EXPECT_EQ(area.panel(StatusPanel::Status)->backgroundColour(), colors::Yellow);

    // zero adjustment ends by itself in measuring; the display follows at the next status poll
    QTest::mouseClick(area.modeButton(8), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return panelText(StatusPanel::Status) == QStringLiteral("Nullabgleich"); }));
    EXPECT_TRUE(waitFor([&] { return panelText(StatusPanel::Status) == QStringLiteral("Messen"); }));

    QTest::mouseClick(area.recordButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return state().RecordingActive; }));
    EXPECT_TRUE(area.recordLed()->Checked());
    EXPECT_EQ(area.recordButton()->Shape(), taSquare);
    QTest::mouseClick(area.recordButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !state().RecordingActive; }));
    EXPECT_FALSE(area.recordLed()->Checked());
    EXPECT_EQ(area.recordButton()->Shape(), taCircle);

    QTest::mouseClick(area.modeButton(2), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return panelText(StatusPanel::Status) == QStringLiteral("Bereitschaft"); }));
}

TEST_F(App, PulledCableGreysTheValuesAndProbesUntilTheInstrumentAnswers)
{
    start(quickInstrument(), QStringLiteral("AskTime=1\r\nTimeCycle=0.2\r\nDebug=1\r\n"));
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline; }));
    const QString serial = panelText(StatusPanel::SerNr);

    instrument->setSilent(true);
    ASSERT_TRUE(waitFor([&] { return !state().DeviceOnline; }));
    StatusArea &area = window->statusArea();
    EXPECT_EQ(area.panel(StatusPanel::SerNr)->fontColour(), Rgb(128, 128, 128));
    EXPECT_EQ(panelText(StatusPanel::SerNr), serial) << "offline keeps the last texts";
    EXPECT_FALSE(area.modeButton(4)->isEnabled());
    EXPECT_FALSE(area.recordButton()->isEnabled());
    EXPECT_EQ(world->panels.panel(PanelOnline).Text, QStringLiteral("Offline"));
    EXPECT_TRUE(window->sysMeld().isVisible()) << "the alarm pops the message window up";

    // while offline GID probes go out, each sent three times, a new one queued behind the one on
    // the wire but never more than that
    auto unanswered = [](const TOrder &o) { return IsFinal(o.Status) && o.Status != OrderDone; };
    auto probes = [&](bool given_up) {
        int n = 0;
        for (const auto &o : state().OrderQueue)
            n += o.TXData.startsWith("GID;") && (given_up ? unanswered(o) : !IsFinal(o.Status)) ? 1 : 0;
        return n;
    };
    // Only probes are pending once the orders of the last poll are given up. A reply that
    // comes late on a loaded machine can bring the link up for a moment, and the status poll of
    // that moment then has to run out too.
    auto onlyProbesPending = [&] {
        for (const auto &o : state().OrderQueue)
            if (!IsFinal(o.Status) && !o.TXData.startsWith("GID;"))
                return false;
        return true;
    };
    ASSERT_TRUE(waitFor([&] { return probes(true) >= 2 && onlyProbesPending() && !state().DeviceOnline; }))
        << "pending orders that are not probes, or still online";
    EXPECT_LE(probes(false), 2) << "probes do not pile up";
    for (const auto &o : state().OrderQueue) {
        if (unanswered(o)) {
            EXPECT_EQ(o.TXCount, 3) << o.TXData.constData();
        }
    }

    instrument->setSilent(false);
    EXPECT_TRUE(waitFor([&] { return state().DeviceOnline; }));
    EXPECT_EQ(area.panel(StatusPanel::SerNr)->fontColour(), colors::Black);
}

TEST_F(App, SecondInstanceIsRefusedAndTouchesNothing)
{
    SingleInstance first(QStringLiteral("KT350_PROG"), dir.path());
    ASSERT_TRUE(first.acquire());
    writeSettings(QString());
    start(quickInstrument());
    ASSERT_TRUE(waitFor([&] { return !window->isVisible(); }));
    EXPECT_TRUE(window->isSecondInstance());
    EXPECT_TRUE(dialogs.shown.contains(QStringLiteral("Anwendung KT350 läuft bereits!\nEin zweiter Start ist nicht möglich")));
    EXPECT_FALSE(world->transport.PortIsOpen());
    // the settings file is the first program's: after the load completed it, nothing more is written
    const QByteArray before = [&] {
        QFile f(iniPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    window.reset();
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(App, ShutdownStoresWindowStatesAndAsksWhenConfigured)
{
    start(quickInstrument(), QStringLiteral("ConfirmClose=1\r\n"));
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline; }));
    window->OpenClient(WinSysMessages);
    ASSERT_TRUE(window->sysMeld().isVisible());
    window->resize(900, 640);

    dialogs.answerYes = false;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->timersEnabled());
    EXPECT_EQ(dialogs.shown.last(), QStringLiteral("Programm wirklich beenden?"));

    dialogs.answerYes = true;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(world->transport.PortIsOpen());
    IniFile ini;
    QString error;
    ASSERT_TRUE(ini.load(iniPath(), &error)) << error.toStdString();
    EXPECT_EQ(ini.readInteger(QStringLiteral("CLIENT_0"), QStringLiteral("Open"), 0), 1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("CLIENT_2"), QStringLiteral("Open"), 0), 1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("CLIENT_3"), QStringLiteral("Open"), 1), 0);
    EXPECT_EQ(ini.readInteger(QStringLiteral("CLIENT_0"), QStringLiteral("WinWidth"), 0), state().ProgPara.Client[0].WinWidth);
    EXPECT_GT(state().ProgPara.Client[0].WinWidth, 100);
    const QStringList messages = [&] {
        QStringList l;
        for (const auto &line : world->messages.lines())
            l << line.text;
        return l;
    }();
    EXPECT_TRUE(messages.last().endsWith(QStringLiteral("      : Programm beendet")));
}

TEST_F(App, MenusFollowExpertModeAndServiceSwitch)
{
    QFile::remove(iniPath());
    writeSettings(QStringLiteral("ServiceFunc=1\r\n"));
    registerProgramWindows = false; // entries of windows that are not there stay disabled
    createWorld(quickInstrument());
    window = std::make_unique<MainWindow>(*world, windowOptions({QStringLiteral("TECHNIK"), QStringLiteral("-c") + iniPath()}));
    window->show();
    EXPECT_TRUE(state().ExpertMode);
    EXPECT_EQ(world->settings.SettingsFilePath, iniPath());
    EXPECT_TRUE(window->technikMenu()->menuAction()->isVisible());
    // entries of windows that do not exist yet are present and disabled
    EXPECT_FALSE(window->action(QStringLiteral("tbEinstellung"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("btnSysConf"))->isEnabled());
    EXPECT_EQ(window->action(QStringLiteral("tbKonfig"))->toolTip(), QStringLiteral("Programmeinstellungen (nicht KT350!)"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("KT350 - Version ")));
    // Escape closes the main window like the close button
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(App, MessageWindowSavesRichTextAndCapsItsList)
{
    start(quickInstrument());
    SysMessageWindow &w = window->sysMeld();
    for (int i = 0; i < 1500; ++i)
        world->messages.ReportInfo(QStringLiteral("Zeile %1").arg(i));
    EXPECT_EQ(w.lineCount(), 1001);
    // a list that runs for weeks: the lines added and taken away leave no history behind
    EXPECT_EQ(w.list().document()->availableUndoSteps(), 0);
    EXPECT_FALSE(w.isVisible()) << "ordinary messages do not pop the window up";

    const QString target = dir.filePath(QStringLiteral("meldungen.rtf"));
    QString proposed;
    w.setSaveDialog([&](QWidget *, const QString &p) {
        proposed = p;
        return target;
    });
    w.Save();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("KT350_\\d{14}\\.RTF$")).match(proposed).hasMatch()) << proposed.toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Zeile 1499"));
    EXPECT_FALSE(rtf.contains("Zeile 498\\par"));
    EXPECT_TRUE(world->messages.lines().back().text.contains(QStringLiteral("Systemmeldungen in Datei")));

    w.setSaveDialog([](QWidget *, const QString &) { return QString(); });
    w.Save();
    EXPECT_TRUE(world->messages.lines().back().text.endsWith(QStringLiteral(" ALARM: Systemmeldungen nicht gespeichert.")));
    EXPECT_TRUE(w.isVisible()) << "an alarm pops the window up";

    // a file tail that starts with an empty line keeps window and list line for line
    world->messages.Clear();
    const QString tail = dir.filePath(QStringLiteral("tail.txt"));
    QFile t(tail);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("\r\nerste\r\nzweite\r\n");
    t.close();
    world->messages.LoadSysMessages(tail, colors::Blue);
    world->messages.ReportInfo(QStringLiteral("danach"));
    EXPECT_EQ(w.lineCount(), int(world->messages.lines().size()));
    EXPECT_EQ(w.lineCount(), 4);
}

// A line wider than the window wraps: the list never scrolls sideways, so the time stamps of
// the other lines stay in sight, and the continuation is indented past the time stamp.
TEST_F(App, MessageWindowWrapsLongLinesAndKeepsItsTimeStampsInSight)
{
    start(quickInstrument());
    SysMessageWindow &w = window->sysMeld();
    window->OpenClient(WinSysMessages);
    w.resize(320, 240);
    world->messages.ReportInfo(QStringLiteral("Datei ") + QString(300, QLatin1Char('x')) + QStringLiteral(" gespeichert."));
    world->messages.ReportInfo(QStringLiteral("kurz"));
    QTextEdit &list = w.list();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    const QTextBlock longLine = list.document()->lastBlock().previous();
    ASSERT_TRUE(longLine.isValid());
    ASSERT_NE(longLine.layout(), nullptr);
    EXPECT_GT(longLine.layout()->lineCount(), 1) << "the long line wraps";
    if (longLine.layout()->lineCount() > 1) {
        const qreal first = longLine.layout()->lineAt(0).x();
        const qreal second = longLine.layout()->lineAt(1).x();
        EXPECT_GT(second, first + list.fontMetrics().horizontalAdvance(QStringLiteral("09.12. 14:03:07:")));
    }
}

} // namespace

namespace {

// A stored top beyond half the screen becomes 8, is raised to the title bar's height, and a
// height that fills the screen is taken from there: the status bar stays on the screen.
TEST_F(App, MainWindowWithAnOutOfRangeTopEndsAtTheScreensBottom)
{
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\r\nSerialPort=SIM\r\nConfirmClose=0\r\n\r\n"
                "[CLIENT_0]\r\nWinPosTop=2000\r\nWinPosLeft=10\r\nWinWidth=700\r\nWinHeight=5000\r\n\r\n");
    }
    start(quickInstrument());
    const int screenHeight = window->screen()->geometry().height();
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window.get());
    ASSERT_GT(titleBar, 8) << "the style's title bar is higher than the corrected top";
    const QRect placed = window->geometry();
    EXPECT_EQ(placed.top(), titleBar);
    EXPECT_EQ(placed.top() + placed.height(), screenHeight) << "the bottom at the screen's bottom";
    EXPECT_EQ(placed.width(), 700);
}

// A red message brings the message window up beside the operator's work: it asks the window
// system not to activate it (so the field typed in keeps the keyboard), does not stay above
// everything (a modal box stays visible above it) and keeps its title bar on the screen. The
// headless test platform activates every window it shows, so what the window manager then does
// is looked at under a real X server, not here.
TEST_F(App, MessageWindowComesUpWithoutTakingTheKeyboard)
{
    start(quickInstrument());
    state().ProgPara.Client[WinSysMessages].WinPosTop = 0; // as the defaults say
    world->messages.ReportEvent(QStringLiteral("Fehler"), true);
    SysMessageWindow &w = window->sysMeld();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "it would stay above modal boxes";
    // A window that comes up without the keyboard is put below the active one by some window
    // managers (behind the main window, seen under openbox): a dialog window of the main window
    // (not modal) is kept above it.
    EXPECT_EQ(w.windowType(), Qt::Dialog);
    EXPECT_EQ(w.parentWidget(), window.get());
    EXPECT_FALSE(w.isModal());
    EXPECT_GE(w.geometry().top(), w.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &w));
}

TEST_F(App, WindowLayoutComesBackUnchangedAfterARestart)
{
    start(quickInstrument());
    window->move(40, 30);
    window->resize(700, 500); // within the 800 x 600 offscreen screen
    window->OpenClient(WinSysMessages);
    window->sysMeld().move(300, 200);
    window->sysMeld().resize(300, 250);
    ASSERT_TRUE(window->close());
    const TClientPos main1 = state().ProgPara.Client[WinMain];
    const TClientPos meld1 = state().ProgPara.Client[WinSysMessages];
    EXPECT_EQ(main1.WinWidth, 700);
    EXPECT_EQ(meld1.WinHeight, 250);

    window.reset();
    start(quickInstrument());
    EXPECT_TRUE(window->sysMeld().isVisible()) << "the message window was open at the last exit";
    ASSERT_TRUE(window->close());
    const TClientPos main2 = state().ProgPara.Client[WinMain];
    const TClientPos meld2 = state().ProgPara.Client[WinSysMessages];
    for (const auto &[a, b] : {std::pair{main1, main2}, std::pair{meld1, meld2}}) {
        EXPECT_EQ(a.WinPosTop, b.WinPosTop);
        EXPECT_EQ(a.WinPosLeft, b.WinPosLeft);
        EXPECT_EQ(a.WinWidth, b.WinWidth);
        EXPECT_EQ(a.WinHeight, b.WinHeight);
    }
}

} // namespace

namespace {

TEST_F(App, IntervalLedShowsTheTargetStateOfARunningCampaign)
{
    start(quickInstrument());
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline; }));
    EXPECT_FALSE(window->intervalLedAction().isVisible());

    state().ProgPara.PiOnOff = true;
    state().ProgPara.PiSollStatus = 4; // zero adjustment
    ASSERT_TRUE(waitFor([&] { return window->intervalLedAction().isVisible(); }));
    EXPECT_TRUE(window->intervalLed().LedBlink());
    EXPECT_EQ(window->intervalLed().LedCol(), colors::Fuchsia);
    // it really blinks once the tool bar shows it: the widget timer wakes for it and the LED
    // toggles every seven ticks
    ASSERT_TRUE(waitFor([&] { return window->intervalLed().isVisible(); }));
    EXPECT_TRUE(timer.isActive());
    const bool lit = window->intervalLed().ledLit();
    for (int i = 0; i < 7; ++i)
        timer.tick();
    EXPECT_NE(window->intervalLed().ledLit(), lit);

    state().ProgPara.PiOnOff = false;
    EXPECT_TRUE(waitFor([&] { return !window->intervalLedAction().isVisible(); }));
}

} // namespace

namespace {

// Texts keep their distance from the edges of their panels and buttons, and the controls of
// the status area use the window's font.
TEST_F(App, StatusAreaTextsHaveRoomAndOneFont)
{
    start(quickInstrument());
    StatusArea &area = window->statusArea();
    const QFont labelFont = area.findChild<QLabel *>()->font();
    EXPECT_EQ(area.recordLed()->font().family(), labelFont.family());
    EXPECT_EQ(area.recordLed()->font().pointSizeF(), labelFont.pointSizeF());
    EXPECT_EQ(window->intervalLed().font().family(), window->font().family());

    QPushButton *buttons[] = {area.modeButton(8), area.modeButton(2), area.modeButton(4)};
    for (QPushButton *b : buttons) {
        ASSERT_NE(b, nullptr);
        const QFontMetrics fm(b->font());
        EXPECT_GE(b->minimumWidth(), fm.horizontalAdvance(b->text()) + 2 * StatusArea::ModeButtonPadding(fm))
            << b->text().toStdString();
        EXPECT_EQ(b->minimumWidth(), buttons[0]->minimumWidth()) << "the mode buttons are alike";
    }

    StatusBarWidget &bar = window->statusBarWidget();
    for (const char *text : {"Online", "Offline", "Data"}) {
        const int panel = QByteArray(text) == "Data" ? PanelData : PanelOnline;
        EXPECT_GE(bar.panelRect(panel).width(),
                  bar.fontMetrics().horizontalAdvance(QString::fromLatin1(text)) + 2 * StatusBarWidget::kTextPadding)
            << text;
    }
}

TEST(StatusBar, PanelsStandSideBySideWhateverThePortName)
{
    StatusPanels panels;
    StatusBarWidget bar(panels);
    bar.resize(800, bar.sizeHint().height());
    for (const char *port : {"COM1", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"}) {
        panels.SetPortPanel(QString::fromLatin1(port), false);
        const QRect portRect = bar.panelRect(PanelPort);
        EXPECT_GE(portRect.width(), bar.fontMetrics().horizontalAdvance(QString::fromLatin1(port))) << port;
        for (int i = 1; i < kPanelCount; ++i)
            EXPECT_GT(bar.panelRect(i).left(), bar.panelRect(i - 1).right()) << port << " panel " << i;
    }
}

} // namespace
