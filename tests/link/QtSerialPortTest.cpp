#include "EventLoopWait.h"
#include "LinkWorld.h"

#include "link/LinkDriver.h"
#include "link/QtSerialPort.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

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
        const int slave = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave >= 0) {
            termios tio{};
            tcgetattr(slave, &tio);
            cfmakeraw(&tio);
            tcsetattr(slave, TCSANOW, &tio);
            ::close(slave);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readSome(); });
    }
    ~PtyPeer()
    {
        notifier_.reset();
        if (master_ >= 0)
            ::close(master_);
    }
    bool ok() const { return master_ >= 0 && !slavePath_.isEmpty(); }
    const QString &slavePath() const { return slavePath_; }
    void send(const QByteArray &bytes) { (void)!::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())); }

    QByteArray received;
    std::function<void(const QByteArray &line)> onLine; // called for every CR LF terminated line

private:
    void readSome()
    {
        char buf[256];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) {
            notifier_->setEnabled(false); // the program's side is closed
            return;
        }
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

TEST(QtSerialPortIntegration, ExchangesTelegramsWithAPseudoTerminal)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    peer.onLine = [&peer](const QByteArray &line) {
        if (line == "GID;00271")
            peer.send(FrameTelegram(QStringLiteral("TID;4711;1.2.3;;")));
    };

    SystemClock clock;
    ProgramState state;
    state.ProgPara.PComPort = peer.slavePath();
    state.WindowOpen[WinMain] = true;
    StatusPanels panels;
    SysMessageLog messages(clock, panels);
    TrafficLog traffic(state.ProgPara, clock, messages);
    PortRegistry registry;
    SelectingSerialPort port(registry);
    SerialTransport transport(port, state.ProgPara, traffic, messages, panels);
    OrderDispatcher dispatcher(state, transport, traffic, messages, panels, clock);
    std::vector<QString> replies;
    dispatcher.setReplyHandler(WinMain, [&](int status, const QString &reply, int) {
        EXPECT_EQ(status, OrderDone);
        replies.push_back(reply);
    });
    LinkDriver driver(transport, dispatcher);

    ASSERT_TRUE(transport.ConnectPort()) << transport.LastPortError.toStdString();
    EXPECT_TRUE(transport.PortIsOpen());
    driver.setEnabled(true);
    for (int i = 0; i < 3; ++i)
        AddOrder(state, WinMain, QStringLiteral("GID"), i);
    ASSERT_TRUE(WaitFor([&] { return replies.size() == 3; }));
    for (const auto &r : replies)
        EXPECT_EQ(r, QStringLiteral("TID;4711;1.2.3;;"));
    EXPECT_TRUE(state.DeviceOnline);

    // A partial line from the instrument is dropped by the inter-character timeout.
    peer.send("TID;47");
    ASSERT_TRUE(WaitFor([&] { return transport.hasPartialLine(); }));
    ASSERT_TRUE(WaitFor([&] { return !transport.hasPartialLine(); }));
    // nothing went wrong on the way
    for (const auto &line : messages.lines())
        EXPECT_FALSE(line.text.contains(QStringLiteral("ALARM")));

    EXPECT_TRUE(transport.OpenPort(QString()));
    EXPECT_FALSE(transport.PortIsOpen());
}

TEST(QtSerialPortIntegration, MissingDeviceGivesAnAlarmWithTheErrorText)
{
    ManualClock clock;
    ProgramState state;
    state.ProgPara.PComPort = QStringLiteral("/dev/kt350-gibt-es-nicht");
    StatusPanels panels;
    SysMessageLog messages(clock, panels);
    TrafficLog traffic(state.ProgPara, clock, messages);
    QtSerialPort port;
    SerialTransport transport(port, state.ProgPara, traffic, messages, panels);
    EXPECT_FALSE(transport.ConnectPort());
    EXPECT_FALSE(transport.LastPortError.isEmpty());
    ASSERT_EQ(messages.lines().size(), 1u);
    EXPECT_TRUE(messages.lines().back().text.contains(QStringLiteral(" ALARM: ") + transport.LastPortError));
}

} // namespace
} // namespace kt350::test
