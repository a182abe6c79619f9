#include "EventLoopWait.h"
#include "LinkWorld.h"

#include "link/LinkDriver.h"
#include "link/QtSerialPort.h"
#include "world/ProgramWorld.h"
#include "support/SteadyClock.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace kt350::test {
namespace {

// The instrument's end of a pseudo-terminal, answering in the test's own event loop.
class PtyPeer {
public:
    PtyPeer()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        slavePath_ = QString::fromLocal8Bit(ptsname(master_));
        // Held open (never read) so that the terminal is not hung up while the program's
        // side is closed.
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave_ >= 0) {
            termios tio{};
            tcgetattr(slave_, &tio);
            cfmakeraw(&tio);
            tcsetattr(slave_, TCSANOW, &tio);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readSome(); });
    }
    ~PtyPeer() { hangUp(); }
    bool ok() const { return master_ >= 0 && slave_ >= 0 && !slavePath_.isEmpty(); }
    // The instrument's side goes away (like an unplugged adapter): the terminal is hung up,
    // the program's side fails with an I/O error and the device path disappears.
    void hangUp()
    {
        notifier_.reset();
        for (int *fd : {&master_, &slave_}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }
    const QString &slavePath() const { return slavePath_; }
    // Waits (at most 5 s) until bytes sent to the program's side can be read there, without
    // reading them and without running the event loop.
    bool waitUntilReadable() const
    {
        pollfd p{slave_, POLLIN, 0};
        return ::poll(&p, 1, 5000) == 1 && (p.revents & POLLIN);
    }
    void send(const QByteArray &bytes) { (void)!::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())); }

    QByteArray received;
    std::function<void(const QByteArray &line)> onLine; // called for every CR LF terminated line

private:
    void readSome()
    {
        char buf[256];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            return;
        received.append(buf, n);
        qsizetype end;
        while ((end = received.indexOf("\r\n")) >= 0) {
            const QByteArray line = received.left(end);
            received.remove(0, end + 2);
            if (onLine)
                onLine(line);
        }
    }

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

TEST(PortNames, MapToDevicePaths)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("COM1"), QStringLiteral("/dev/ttyS0")},
        {QStringLiteral("com12"), QStringLiteral("/dev/ttyS11")},
        {QStringLiteral(" COM3 "), QStringLiteral("/dev/ttyS2")},
        {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB0")},
        {QStringLiteral("/dev/pts/5"), QStringLiteral("/dev/pts/5")},
        {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB0")},
        {QStringLiteral("COM0"), QStringLiteral("COM0")},
    };
    for (const auto &[name, path] : cases)
        EXPECT_EQ(DevicePathForPortName(name), path) << name.toStdString();
}

TEST(SelectingPort, RegisteredNamesCreateTheirOwnPort)
{
    PortRegistry registry;
    FakeSerialPort *made = nullptr;
    registry.add(QStringLiteral("SIM"), [&made] {
        auto port = std::make_unique<FakeSerialPort>();
        made = port.get();
        return port;
    });
    SelectingSerialPort port(registry);
    int arrived = 0;
    port.setBytesArrivedHandler([&] { ++arrived; });
    port.setLineSettings({115200, 'N', 8, 2});
    QString error;
    ASSERT_TRUE(port.open(QStringLiteral("sim"), error));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->lineSettings().stopBits, 2);
    made->feed("TID;1;00392\r\n");
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(port.read(100), QByteArray("TID;1;00392\r\n"));

    EXPECT_FALSE(port.open(QStringLiteral("/dev/kt350-gibt-es-nicht"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(port.isOpen());
}

// The link objects of a test over the port and clock it chooses, for the main window.
struct PortLink {
    ProgramWorld world;
    ProgramState &state = world.state;
    SysMessageLog &messages = world.messages;
    SerialTransport &transport = world.transport;
    OrderDispatcher &dispatcher = world.dispatcher;

    PortLink(const Clock &clock, SerialPort &port, const QString &portName) : world(port, clock)
    {
        state.ProgPara.PComPort = portName;
        state.WindowOpen[WinMain] = true;
    }
};

TEST(QtSerialPortIntegration, ExchangesTelegramsWithAPseudoTerminal)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    peer.onLine = [&peer](const QByteArray &line) {
        if (line == "GID;00271")
            peer.send(FrameTelegram(QStringLiteral("TID;4711;1.2.3;;")));
    };

    SteadyClock clock;
    PortRegistry registry;
    SelectingSerialPort port(registry);
    PortLink link(clock, port, peer.slavePath());
    std::vector<QString> replies;
    link.dispatcher.setReplyHandler(WinMain, [&](int status, const QString &reply, int) {
        EXPECT_EQ(status, OrderDone);
        replies.push_back(reply);
    });
    LinkDriver driver(link.transport, link.dispatcher);

    ASSERT_TRUE(link.transport.ConnectPort()) << link.transport.LastPortError.toStdString();
    EXPECT_TRUE(link.transport.PortIsOpen());
    driver.setEnabled(true);
    for (int i = 0; i < 3; ++i)
        AddOrder(link.state, WinMain, QStringLiteral("GID"), i);
    ASSERT_TRUE(WaitFor([&] { return replies.size() == 3; }));
    for (const auto &r : replies)
        EXPECT_EQ(r, QStringLiteral("TID;4711;1.2.3;;"));
    EXPECT_TRUE(link.state.DeviceOnline);

    // A partial line from the instrument is dropped by the inter-character timeout.
    peer.send("TID;47");
    ASSERT_TRUE(WaitFor([&] { return link.transport.hasPartialLine(); }));
    ASSERT_TRUE(WaitFor([&] { return !link.transport.hasPartialLine(); }));
    // nothing went wrong on the way
    for (const auto &line : link.messages.lines())
        EXPECT_FALSE(line.text.contains(QStringLiteral("ALARM")));

    EXPECT_TRUE(link.transport.OpenPort(QString()));
    EXPECT_FALSE(link.transport.PortIsOpen());
}

// The program was too busy to take the end of a line before its timeout tick: the bytes the
// device holds by then complete the line instead of being lost with it.
TEST(QtSerialPortIntegration, BytesTheDeviceHoldsAtTheTimeoutCompleteTheLine)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    SteadyClock clock;
    PortRegistry registry;
    SelectingSerialPort port(registry);
    PortLink link(clock, port, peer.slavePath());
    ASSERT_TRUE(link.transport.ConnectPort()) << link.transport.LastPortError.toStdString();

    peer.send("TID;47");
    ASSERT_TRUE(WaitFor([&] { return link.transport.hasPartialLine(); }));
    peer.send("11;1.2.3;;\r\n");
    ASSERT_TRUE(peer.waitUntilReadable());
    link.transport.TickRxTimeout();
    link.transport.TickRxTimeout();
    EXPECT_TRUE(link.transport.hasUnreadLine());
    QByteArray line;
    ASSERT_TRUE(link.transport.ReadTelegram(line));
    EXPECT_EQ(line, QByteArray("TID;4711;1.2.3;;"));
    EXPECT_EQ(port.current()->bytesAvailable(), 0);
    for (const auto &entry : link.messages.lines())
        EXPECT_FALSE(entry.text.contains(QStringLiteral("ALARM"))) << entry.text.toStdString();
}

// The instrument answers every GID with a TID reply.
void AnswerGid(PtyPeer &peer)
{
    peer.onLine = [&peer](const QByteArray &line) {
        if (line == "GID;00271")
            peer.send(FrameTelegram(QStringLiteral("TID;4711;1.2.3;;")));
    };
}

// The hang-up is found by the write itself (no turn of the event loop in between); a hang-up
// found while idle is the business of LostDeviceTakesTheLinkOfflineAtOnce.
TEST(QtSerialPortIntegration, LostDeviceFailsTheNextWriteAndIsReopenedEveryHalfSecond)
{
    const QString sendFailed = QStringLiteral(" ALARM: Problem beim Senden der Daten! Kommunikation wird abgebrochen.");
    {
        // The port is named by a link to the terminal, so a new terminal can take its place
        // the way a re-plugged adapter takes its old device name.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString portName = dir.filePath(QFileInfo(dir.path()).fileName() + QStringLiteral("-kt350"));
        PtyPeer first;
        ASSERT_TRUE(first.ok());
        AnswerGid(first);
        ASSERT_TRUE(QFile::link(first.slavePath(), portName));

        ManualClock clock;
        QtSerialPort port;
        PortLink link(clock, port, portName);
        link.state.ProgPara.PDebugPath = dir.path();
        std::vector<std::pair<int, int>> calls; // status, tag
        link.dispatcher.setReplyHandler(WinMain,
                                   [&](int status, const QString &, int tag) { calls.emplace_back(status, tag); });
        std::vector<bool> switches;
        link.dispatcher.setOnlineStateHandler([&](bool online) { switches.push_back(online); });
        const auto runMs = [&](int ms) {
            for (int t = 0; t < ms; t += OrderDispatcher::kTickMs) {
                clock.advanceMs(OrderDispatcher::kTickMs);
                link.dispatcher.tick();
            }
        };
        const auto alarms = [&](const QString &text) {
            return std::count_if(link.messages.lines().begin(), link.messages.lines().end(),
                                 [&](const auto &line) { return line.text.contains(text); });
        };
        // The reply arrives through the event loop while the manual clock stands still.
        const auto awaitReply = [&] {
            return WaitFor([&] { return link.transport.hasUnreadLine(); }) && link.dispatcher.tick();
        };

        AddOrder(link.state, WinMain, QStringLiteral("GID"), 1);
        link.dispatcher.tick(); // opens the port and sends
        ASSERT_TRUE(awaitReply());
        ASSERT_EQ(calls, (std::vector<std::pair<int, int>>{{OrderDone, 1}}));
        ASSERT_TRUE(link.state.DeviceOnline);

        first.hangUp();
        AddOrder(link.state, WinMain, QStringLiteral("GID"), 2);
        runMs(15); // sent after the gap that follows a reply
        EXPECT_EQ(calls.back(), std::make_pair(int(OrderAbandoned), 2));
        EXPECT_EQ(alarms(sendFailed), 1);
        EXPECT_FALSE(link.transport.PortIsOpen());
        EXPECT_FALSE(link.state.DeviceOnline);
        EXPECT_EQ(switches, (std::vector<bool>{true, false}));

        // The next order reopens the port at once; the device is still missing.
        AddOrder(link.state, WinMain, QStringLiteral("GID"), 3);
        link.dispatcher.tick();
        EXPECT_FALSE(link.transport.PortIsOpen());
        EXPECT_FALSE(link.transport.LastPortError.isEmpty());
        EXPECT_EQ(alarms(QStringLiteral(" ALARM: ") + link.transport.LastPortError), 1);

        // The adapter is back; the port is tried again half a second after the last attempt.
        PtyPeer second;
        ASSERT_TRUE(second.ok());
        AnswerGid(second);
        ASSERT_TRUE(QFile::remove(portName));
        ASSERT_TRUE(QFile::link(second.slavePath(), portName));
        runMs(495);
        EXPECT_FALSE(link.transport.PortIsOpen());
        runMs(10);
        ASSERT_TRUE(link.transport.PortIsOpen());
        ASSERT_TRUE(awaitReply());
        EXPECT_EQ(calls.back(), std::make_pair(int(OrderDone), 3));
        EXPECT_EQ(calls.size(), 3u);
        EXPECT_EQ(switches, (std::vector<bool>{true, false, true}));
        EXPECT_EQ(alarms(sendFailed), 1);
    }
}

// A reply handler that opens a modal dialog runs an event loop of its own; lines that arrive
// meanwhile are still taken from the port, and handled once the dialog is closed.
TEST(QtSerialPortIntegration, LinesArriveWhileAReplyHandlerRunsItsOwnEventLoop)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    AnswerGid(peer);

    SteadyClock clock;
    QtSerialPort port;
    PortLink link(clock, port, peer.slavePath());
    LinkDriver driver(link.transport, link.dispatcher);
    int replies = 0;
    bool lineArrivedInDialog = false;
    link.dispatcher.setReplyHandler(WinMain, [&](int status, const QString &, int) {
        EXPECT_EQ(status, OrderDone);
        if (++replies > 1)
            return;
        peer.send("TIM;Batterie schwach\r\n");
        lineArrivedInDialog = WaitFor([&] { return link.transport.hasUnreadLine(); }, 3000); // the dialog
    });

    driver.setEnabled(true);
    AddOrder(link.state, WinMain, QStringLiteral("GID"), 0);
    ASSERT_TRUE(WaitFor([&] { return replies == 1; }));
    EXPECT_TRUE(lineArrivedInDialog);
    const QString shown = QStringLiteral("KT350: Batterie schwach");
    const auto isShown = [&] {
        return std::any_of(link.messages.lines().begin(), link.messages.lines().end(),
                           [&](const auto &line) { return line.text.contains(shown); });
    };
    EXPECT_TRUE(WaitFor(isShown));
    // The link goes on after the dialog.
    AddOrder(link.state, WinMain, QStringLiteral("GID"), 1);
    EXPECT_TRUE(WaitFor([&] { return replies == 2; }));
}

TEST(QtSerialPortIntegration, MissingDeviceGivesAnAlarmWithTheErrorText)
{
    ManualClock clock;
    QtSerialPort port;
    PortLink link(clock, port, QStringLiteral("/dev/kt350-gibt-es-nicht"));
    EXPECT_FALSE(link.transport.ConnectPort());
    EXPECT_FALSE(link.transport.LastPortError.isEmpty());
    ASSERT_EQ(link.messages.lines().size(), 1u);
    EXPECT_TRUE(link.messages.lines().back().text.contains(QStringLiteral(" ALARM: ") + link.transport.LastPortError));
}

} // namespace
} // namespace kt350::test
