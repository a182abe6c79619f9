/*
 * Tests for the serial transport, run against a LinkWorld whose port can feed bytes, hold them
 * back silently, fail opens, closes, writes and the device, and record what was opened and
 * written. Received characters collect in RxBuffer until a line end moves the finished line to
 * RxList. ReadTelegram drains RxList in order through RxReadPos. A timeout tick, a send or a
 * device failure throws away an unfinished line. ConnectPort is driven from the program
 * parameters, and each distinct failure must reach the message log once. With PDebug set, traffic
 * is written to a log file that is read back from the world's directory.
 */
#include "LinkWorld.h"
#include "LogFiles.h"

#include "core/Cp1252.h"

namespace kt350::test {
namespace {

// Each test gets a fresh LinkWorld. t can bind to w's transport because w is declared first and is
// therefore built before the reference.
struct TransportTest : ::testing::Test {
    LinkWorld w;
    SerialTransport &t = w.transport;

    // Calls ReadTelegram until it returns false and collects the lines in the order it hands them
    // out, so an empty result means no complete line was waiting.
    QList<QByteArray> takeLines()
    {
        QList<QByteArray> out;
        QByteArray line;
        while (t.ReadTelegram(line))
            out << line;
        return out;
    }
    // A failing ASSERT_TRUE inside a helper returns only from the helper, so the calling test
    // carries on unless it checks for the failure itself.
    void openPort()
    {
        ASSERT_TRUE(t.OpenPort(QStringLiteral("COM3")));
    }
};

// One receive case: the bytes fed in a single event, the complete lines ReadTelegram should give,
// and the unfinished tail that should be left in RxBuffer.
struct AssemblyCase {
    const char *name;
    QByteArray bytes;
    QList<QByteArray> lines;
    QByteArray left; // what stays in RxBuffer
};

TEST_F(TransportTest, AssemblesLinesFromReceivedCharacters)
{
    // Encoding in code page 1252 makes the ü a single byte above 0x7F, which checks that the
    // character filter keeps 8-bit characters while it drops control characters.
    const QByteArray umlaut = ToCp1252(QStringLiteral("TIM;Prüfung"));
    // A line end after fewer than five characters does not finish a line: "ab\r" and "abcd\r" stay
    // in the buffer and join what follows, while "12345\n" has five characters and is delivered.
    const std::vector<AssemblyCase> cases = {
        {"CR LF ends one line", "TID;1;00392\r\n", {"TID;1;00392"}, ""},
        {"short fragment joins the next line", "ab\r\ncdefg\r", {"abcdefg"}, ""},
        {"LF alone ends a line", "12345\n", {"12345"}, ""},
        {"two lines in one event", "GID;00271\r\nTAM;1;00356\r\n", {"GID;00271", "TAM;1;00356"}, ""},
        {"control characters are dropped", "T\x01ID;\t1;0\x1f" "0392\r", {"TID;1;00392"}, ""},
        {"partial line stays in the buffer", "TID;1", {}, "TID;1"},
        {"four characters and CR are kept for the next line", "abcd\r", {}, "abcd"},
        {"8-bit characters are kept", umlaut + "\r\n", {umlaut}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own world, so a tail left in RxBuffer by one case cannot join the
        // next case's bytes.
        LinkWorld fresh;
        fresh.port.feed(c.bytes);
        QList<QByteArray> got;
        QByteArray line;
        while (fresh.transport.ReadTelegram(line))
            got << line;
        EXPECT_EQ(got, c.lines);
        // RxBuffer is compared right after the feed, so a partial line is checked before any
        // timeout tick has run.
        EXPECT_EQ(fresh.transport.RxBuffer, c.left);
    }
}

TEST_F(TransportTest, ReadTelegramIsFirstInFirstOut)
{
    w.port.feed("line1\r");
    w.port.feed("line2\r");
    QByteArray line;
    ASSERT_TRUE(t.ReadTelegram(line));
    EXPECT_EQ(line, "line1");
    // RxReadPos is 0 while unread lines remain and -1 once RxList is empty, as the later checks
    // show; line3, fed between reads, is queued behind line2.
    EXPECT_EQ(t.RxReadPos, 0);
    w.port.feed("line3\r");
    EXPECT_EQ(takeLines(), (QList<QByteArray>{"line2", "line3"}));
    EXPECT_TRUE(t.RxList.isEmpty());
    EXPECT_EQ(t.RxReadPos, -1);
    EXPECT_FALSE(t.ReadTelegram(line));
}

// 124 characters followed by CR is the longest accepted line. The 125th character overflows
// without waiting for a line end: it empties RxBuffer, writes one alarm holding all 125 characters
// and sets the message panel's Art to 1.
TEST_F(TransportTest, LineOf124CharactersIsAcceptedAnd125thCharacterOverflows)
{
    const QByteArray full(124, 'x');
    w.port.feed(full + "\r");
    EXPECT_EQ(takeLines(), QList<QByteArray>{full});
    // The accepted line logs nothing, so the single message counted below comes from the overflow
    // alone.
    EXPECT_TRUE(w.messages.lines().empty());

    w.port.feed(full + "y");
    // The buffer is already empty after the 125th character, before any line end has arrived.
    EXPECT_TRUE(t.RxBuffer.isEmpty());
    EXPECT_TRUE(takeLines().isEmpty());
    ASSERT_EQ(w.messages.lines().size(), 1u);
    EXPECT_TRUE(w.logged(QStringLiteral(" ALARM: KT350 Overflow: ") + QString(full) + QLatin1Char('y')));
    EXPECT_EQ(w.panels.panel(PanelMessage).Art, 1);
}

TEST_F(TransportTest, OverflowWithTrafficLoggingGoesToTheLogAndIsAnAlarm)
{
    // With PDebug set, the overflow is written both as an alarm and to the traffic log under the
    // Overflow label followed by a tab.
    w.state.ProgPara.PDebug = true;
    const QByteArray text(125, 'z');
    w.port.feed(text + "\r\n");
    // The CR LF after the 125 characters produces no line, because the overflow has already
    // emptied the buffer.
    EXPECT_TRUE(takeLines().isEmpty());
    EXPECT_TRUE(w.logged(QStringLiteral(" ALARM: ") + QString(text)));
    EXPECT_TRUE(TrafficEntries(w.dir.path()).contains(QStringLiteral("KT350 Overflow:\t") + QString(text)));
}

TEST_F(TransportTest, PartialLineIsDroppedBetween10And20MsAfterTheLastCharacter)
{
    // The 10 ms tick runs freely; the character arrives at every phase of it.
    for (int phase = 0; phase < 10; ++phase) {
        SCOPED_TRACE(phase);
        LinkWorld fresh;
        fresh.state.ProgPara.PDebug = true;
        // Three idle ticks first, so the arrival lands at some point of a clock that is already
        // running.
        int now = 0;
        for (; now < 30; now += SerialTransport::kRxTickMs)
            fresh.transport.TickRxTimeout();
        // The bytes arrive phase ms after the last tick. With a 10 ms tick and phase 3, the
        // arrival is 30 - 10 + 3 = 23.
        const int arrival = now - SerialTransport::kRxTickMs + phase;
        fresh.port.feed("TID;1");
        int droppedAt = -1;
        // The first tick after the arrival, at 30, keeps the line and the one at 40 drops it. With
        // phase 3 that is 40 - 23 = 17 ms, and across the phases the gap runs from 20 down to 11
        // ms.
        for (; now < 100 && droppedAt < 0; now += SerialTransport::kRxTickMs) {
            fresh.transport.TickRxTimeout();
            if (fresh.transport.RxBuffer.isEmpty())
                droppedAt = now;
        }
        EXPECT_GE(droppedAt - arrival, 10);
        EXPECT_LE(droppedAt - arrival, 20);
        // With PDebug set, the dropped text is written to the traffic log under the TimeOut label.
        EXPECT_TRUE(TrafficEntries(fresh.dir.path()).contains(QStringLiteral("KT350 TimeOut:\tTID;1")));
    }
}

TEST_F(TransportTest, PartialLineDiscardedBySendingGoesToTheTrafficLog)
{
    w.state.ProgPara.PDebug = true;
    openPort();
    w.port.feed("TIM;Meld");
    // Sending throws away the unfinished "TIM;Meld" before the write and logs it under Flush, so
    // the reply's tail "ung 3" later arrives as a line of its own.
    ASSERT_TRUE(t.WritePort("GID;00271\r\n"));
    EXPECT_TRUE(t.RxBuffer.isEmpty());
    w.port.feed("ung 3\r");
    EXPECT_EQ(takeLines(), QList<QByteArray>{"ung 3"});
    const QStringList entries = TrafficEntries(w.dir.path());
    EXPECT_TRUE(entries.contains(QStringLiteral("KT350 Flush:\tTIM;Meld")));
    EXPECT_TRUE(entries.contains(QStringLiteral("KT350:\tung 3")));
}

TEST_F(TransportTest, EveryReceiveEventRestartsTheTimeout)
{
    w.port.feed("TI");
    // The first tick after a receive keeps the buffer. The second feed restarts the timeout, so
    // the next tick keeps it again, and only a second tick with no receive in between drops
    // "TID;".
    t.TickRxTimeout();
    w.port.feed("D;");
    t.TickRxTimeout();
    EXPECT_EQ(t.RxBuffer, "TID;");
    t.TickRxTimeout();
    EXPECT_TRUE(t.RxBuffer.isEmpty());
}

// Under load the timeout tick and the port's announcement fall due together: bytes the system
// already holds when the line would be given up are taken first.
TEST_F(TransportTest, BytesHeldByTheSystemAtTheTimeoutAreTakenBeforeTheLineIsGivenUp)
{
    w.state.ProgPara.PDebug = true;
    w.port.feed("TID;47");
    // queueSilently leaves bytes with the port without a receive event, so only a read made by the
    // transport itself can take them.
    w.port.queueSilently("11;1.2.3;;\r\n");
    t.TickRxTimeout();
    // This tick would give up "TID;47", but it first takes the held bytes, which complete the
    // line, so a finished line is waiting and nothing partial is left.
    t.TickRxTimeout();
    EXPECT_TRUE(t.hasUnreadLine());
    EXPECT_FALSE(t.hasPartialLine());

    // a part that still leaves the line unfinished only starts the timeout again
    w.port.feed("TI");
    // This time the held "D;" still leaves "TID;" unfinished. The second tick takes it and only
    // restarts the timeout, so two more ticks are needed before the line is dropped.
    w.port.queueSilently("D;");
    t.TickRxTimeout();
    t.TickRxTimeout();
    EXPECT_EQ(t.RxBuffer, "TID;");
    t.TickRxTimeout();
    EXPECT_EQ(t.RxBuffer, "TID;");
    t.TickRxTimeout();
    EXPECT_TRUE(t.RxBuffer.isEmpty());
    const QStringList traffic = TrafficEntries(w.dir.path());
    // The first line was completed in time, so it has no TimeOut entry.
    EXPECT_FALSE(traffic.filter(QStringLiteral("TimeOut:\tTID;47")).size());
    EXPECT_TRUE(traffic.contains(QStringLiteral("KT350 TimeOut:\tTID;")));
}

TEST_F(TransportTest, WritePortDiscardsThePartialLineAndLightsTheDataPanel)
{
    EXPECT_FALSE(t.WritePort("GID;00271\r\n")); // not open yet
    // The refused write leaves the data panel unlit.
    EXPECT_EQ(w.panels.panel(PanelData).Art, 0);
    openPort();
    w.port.feed("TID;1;");
    ASSERT_TRUE(t.WritePort("GID;00271\r\n"));
    EXPECT_TRUE(t.RxBuffer.isEmpty());
    EXPECT_EQ(w.port.writes.back(), "GID;00271\r\n");
    // A successful write sets the data panel's Art to 1.
    EXPECT_EQ(w.panels.panel(PanelData).Art, 1);

    w.port.feed("TID;1;");
    // When the write itself fails, WritePort returns false and sets LastPortError, and the partial
    // line is still thrown away.
    w.port.failWrite = true;
    EXPECT_FALSE(t.WritePort("GID;00271\r\n"));
    EXPECT_EQ(t.LastPortError, QStringLiteral("Schreibfehler"));
    EXPECT_TRUE(t.RxBuffer.isEmpty());
}

TEST_F(TransportTest, ConfigurePortChecksParametersInOrder)
{
    struct Case {
        int baud;
        char parity;
        int dataBits;
        int stopBits;
        QString error;
        LineSettings applied; // what the port holds afterwards
    };
    const LineSettings d; // 9600 N 8 1
    // The checks run in the order baud, parity, data bits, stop bits and stop at the first
    // failure, with the values that passed already on the port. A bad baud leaves all defaults, a
    // bad parity leaves only the baud applied, and so on. A lower-case parity letter is stored in
    // upper case.
    const std::vector<Case> cases = {
        {14400, 'N', 8, 2, QStringLiteral("COM-Port: Baudrate 14400 wird nicht unterstützt!"), d},
        {19200, 'X', 8, 2, QStringLiteral("COM-Port: Parität X wird nicht unterstützt!"), {19200, 'N', 8, 1}},
        {300, 'e', 6, 2, QStringLiteral("COM-Port: Anzahl Datenbits 6 wird nicht unterstützt!"), {300, 'E', 8, 1}},
        {600, 'o', 7, 3, QStringLiteral("COM Port: Anzahl Stopbits 3 wird nicht unterstützt!"), {600, 'O', 7, 1}},
        {115200, 'n', 8, 2, QString(), {115200, 'N', 8, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.baud);
        LinkWorld fresh;
        // ConfigurePort returns true exactly when no error text is set.
        EXPECT_EQ(fresh.transport.ConfigurePort(c.baud, QLatin1Char(c.parity), c.dataBits, c.stopBits), c.error.isEmpty());
        EXPECT_EQ(fresh.transport.LastPortError, c.error);
        const LineSettings s = fresh.port.lineSettings();
        EXPECT_EQ(s.baudRate, c.applied.baudRate);
        EXPECT_EQ(s.parity, c.applied.parity);
        EXPECT_EQ(s.dataBits, c.applied.dataBits);
        EXPECT_EQ(s.stopBits, c.applied.stopBits);
    }
}

// A failure that repeats on every connection attempt (the dispatcher retries twice a second)
// is reported once; again only after a success or when another failure takes its place.
TEST_F(TransportTest, ConnectFailuresAreReportedOnceUntilTheyChangeOrGoAway)
{
    const QString baudAlarm = QStringLiteral(" ALARM: COM-Port: Baudrate 14400 wird nicht unterstützt!");
    const QString abcAlarm = QStringLiteral(" ALARM: COM-Port: Baudrate \"abc\" ist keine Zahl, es wird 115200 verwendet!");
    const QString openAlarm = QStringLiteral(" ALARM: Port nicht vorhanden");
    struct Step {
        const char *baud;
        bool failOpen;
        bool connects;
        int baudAlarms, abcAlarms, openAlarms; // totals after the step
    };
    // Three 14400 attempts log one alarm and never open. "abc" connects at the default rate and
    // gives its notice once over two attempts. Two failed opens log one alarm. A success ends that
    // failure, so the last 14400 counts as new and its alarm is logged a second time.
    const Step steps[] = {
        {"14400", false, false, 1, 0, 0}, {"14400", false, false, 1, 0, 0}, {"14400", false, false, 1, 0, 0},
        {"abc", false, true, 1, 1, 0},    {"abc", false, true, 1, 1, 0},    {"115200", true, false, 1, 1, 1},
        {"115200", true, false, 1, 1, 1}, {"115200", false, true, 1, 1, 1}, {"14400", false, false, 2, 1, 1},
    };
    int n = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(n++);
        w.state.ProgPara.PBaudrate = QString::fromLatin1(s.baud);
        w.port.failOpen = s.failOpen;
        EXPECT_EQ(t.ConnectPort(), s.connects);
        EXPECT_EQ(w.loggedCount(baudAlarm), s.baudAlarms);
        EXPECT_EQ(w.loggedCount(abcAlarm), s.abcAlarms);
        EXPECT_EQ(w.loggedCount(openAlarm), s.openAlarms);
    }
    EXPECT_EQ(w.port.openedNames.size(), 5); // only the attempts with a supported baud rate
}

// A baud rate that is no number at all (SerialBaud=abc written by hand) connects at the
// default rate and says so once, not at every attempt; a new such text is said again.
TEST_F(TransportTest, BaudRateThatIsNoNumberFallsBackToTheDefaultAndIsSaidOnce)
{
    const QString notice = QStringLiteral(" ALARM: COM-Port: Baudrate \"abc\" ist keine Zahl, es wird 115200 verwendet!");
    w.state.ProgPara.PBaudrate = QStringLiteral("abc");
    // The port starts at 9600, so the check below shows that the fallback rate was really applied.
    w.port.setLineSettings({9600, 'N', 8, 2});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(t.ConnectPort());
        EXPECT_TRUE(t.PortIsOpen());
        EXPECT_EQ(w.port.lineSettings().baudRate, 115200);
    }
    EXPECT_EQ(w.loggedCount(notice), 1);
    // The fallback notice takes the place of the unsupported-rate alarm rather than adding to it,
    // and the port panel stays unlit.
    EXPECT_FALSE(w.logged(QStringLiteral("wird nicht unterstützt")));
    EXPECT_EQ(w.panels.panel(PanelPort).Art, 0);

    // An empty text is a different non-number, so its notice is logged once more.
    w.state.ProgPara.PBaudrate = QString();
    EXPECT_TRUE(t.ConnectPort());
    EXPECT_EQ(w.loggedCount(QStringLiteral("Baudrate \"\" ist keine Zahl")), 1);
}

// An open device that fails is closed at once, reported and remembered for the dispatcher.
TEST_F(TransportTest, FailedDeviceClosesThePortAtOnce)
{
    openPort();
    int lost = 0;
    // The observer is called once per loss. It is not called for a failure announced after the
    // port was already closed.
    t.setPortLostObserver([&] { ++lost; });
    w.port.queueSilently("TID;47");
    // Receive takes the silently queued bytes itself and leaves a partial line, so the test can
    // check that the loss throws it away.
    t.Receive();
    ASSERT_TRUE(t.hasPartialLine());
    w.port.failDevice(QStringLiteral("Verbindung unterbrochen"));
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(t.PortIsOpen());
    EXPECT_FALSE(w.port.isOpen());
    EXPECT_FALSE(t.hasPartialLine());
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: Verbindung unterbrochen")), 1);
    EXPECT_EQ(w.panels.panel(PanelPort).Art, 1);
    // TakePortLoss reports a loss once and then clears it.
    EXPECT_TRUE(t.TakePortLoss());
    EXPECT_FALSE(t.TakePortLoss());
    // a failure announced after the program closed the port itself is no loss
    w.port.failDevice(QStringLiteral("Verbindung unterbrochen"));
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(t.TakePortLoss());
    // the reopening that fails after the loss is reported too
    w.port.failOpen = true;
    EXPECT_FALSE(t.ConnectPort());
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: Port nicht vorhanden")), 1);
}

TEST_F(TransportTest, ConnectPortOpensWithTwoStopBitsAndNoParity)
{
    w.state.ProgPara.PBaudrate = QStringLiteral("57600");
    // The name is trimmed before opening, while the port panel shows the configured text
    // untrimmed.
    w.state.ProgPara.PComPort = QStringLiteral("  COM3 ");
    // Every field here differs from what ConnectPort applies, so each check below proves that the
    // setting was changed.
    w.port.setLineSettings({9600, 'E', 7, 1});
    // The stale panel message is cleared by the successful connect.
    w.panels.ShowPanelMessage(QStringLiteral("alt"), true);
    ASSERT_TRUE(t.ConnectPort());
    EXPECT_TRUE(t.PortIsOpen());
    EXPECT_EQ(w.port.openedNames, QStringList{QStringLiteral("COM3")});
    const LineSettings s = w.port.lineSettings();
    EXPECT_EQ(s.baudRate, 57600);
    EXPECT_EQ(s.parity, 'N');
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.stopBits, 2);
    EXPECT_EQ(w.panels.panel(PanelPort).Text, QStringLiteral("  COM3 "));
    EXPECT_EQ(w.panels.panel(PanelMessage).Text, QString());
}

TEST_F(TransportTest, OpenFailureIsReportedOnceUntilTheNextSuccess)
{
    w.port.failOpen = true;
    // Repeated open failures log one alarm and keep the port panel at Art 1. A success resets the
    // panel to 0, and the next failure is logged again.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(t.ConnectPort());
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: Port nicht vorhanden")), 1);
    EXPECT_EQ(w.panels.panel(PanelPort).Art, 1);
    EXPECT_FALSE(t.PortIsOpen());

    w.port.failOpen = false;
    EXPECT_TRUE(t.ConnectPort());
    EXPECT_EQ(w.panels.panel(PanelPort).Art, 0);
    w.port.failOpen = true;
    EXPECT_FALSE(t.ConnectPort());
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: Port nicht vorhanden")), 2);
}

TEST_F(TransportTest, OpenPortClosesFirstAndStopsWhenClosingFails)
{
    openPort();
    // OpenPort closes the open port first. When closing fails it stops with LastPortError set,
    // opens nothing new and reports the port as not open.
    w.port.failClose = true;
    EXPECT_FALSE(t.OpenPort(QStringLiteral("COM4")));
    EXPECT_EQ(t.LastPortError, QStringLiteral("Port kann nicht geschlossen werden"));
    EXPECT_EQ(w.port.openedNames, QStringList{QStringLiteral("COM3")});
    EXPECT_FALSE(t.PortIsOpen());

    w.port.failClose = false;
    EXPECT_TRUE(t.OpenPort(QString())); // only closes
    EXPECT_FALSE(w.port.isOpen());
    EXPECT_FALSE(t.PortIsOpen());
}

TEST_F(TransportTest, FlushPortLogsThePartialLineEvenWithoutTrafficLogging)
{
    t.FlushPort(); // port never opened: nothing happens
    EXPECT_EQ(w.port.clears, 0);
    openPort();
    w.port.feed("TID;12");
    // FlushPort clears the port and logs the partial line even with PDebug off, but unlike
    // WritePort it leaves RxBuffer intact.
    t.FlushPort();
    EXPECT_EQ(w.port.clears, 1);
    EXPECT_EQ(t.RxBuffer, "TID;12");
    EXPECT_EQ(TrafficEntries(w.dir.path()), QStringList{QStringLiteral("KT350 Flush:\tTID;12")});
}

TEST_F(TransportTest, ReceivedLinesGoToTheTrafficLogWhenEnabled)
{
    w.port.feed("TID;1;00392\r\n");
    // With PDebug off nothing reaches the traffic log, so the second feed produces the only entry.
    EXPECT_TRUE(TrafficLogLines(w.dir.path()).isEmpty());
    w.state.ProgPara.PDebug = true;
    w.port.feed("TID;1;00392\r\n");
    EXPECT_EQ(TrafficEntries(w.dir.path()), QStringList{QStringLiteral("KT350:\tTID;1;00392")});
}

} // namespace
} // namespace kt350::test
