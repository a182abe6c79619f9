// The in-process port "SIM" and the instrument's firmware fetch over TFTP.
#include "SimTestSupport.h"

#include "sim/SimulatedPort.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

namespace kt350::sim::test {
namespace {

// Upper bound for every qWaitFor below; each wait returns as soon as its condition holds.
constexpr int kPortWaitMs = 10000;

// A minimal TFTP read server for one file, to stand in for the program's server.
class TestTftpServer {
public:
    // Answers a read request from a second socket, as TFTP moves a transfer to a new port. It then
    // sends block n + 1 for each acknowledgement of block n until the file is done. With
    // dropFirstAck the first acknowledgement is ignored, so the client has to repeat it.
    explicit TestTftpServer(QByteArray file, bool dropFirstAck = false)
        : file_(std::move(file)), dropFirstAck_(dropFirstAck)
    {
        listen_.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&listen_, &QUdpSocket::readyRead, [this] { onRequest(); });
        QObject::connect(&transfer_, &QUdpSocket::readyRead, [this] { onAck(); });
    }
    quint16 port() const { return listen_.localPort(); }
    QString requested;
    int acks = 0;
    int firstBlockAcks = 0;

private:
    void onRequest()
    {
        while (listen_.hasPendingDatagrams()) {
            const QNetworkDatagram d = listen_.receiveDatagram();
            // A request is the 2-byte opcode, the file name and a NUL; only the name is kept.
            requested = QString::fromLatin1(d.data().mid(2).split('\0').value(0));
            peer_ = d.senderAddress();
            peerPort_ = quint16(d.senderPort());
            transfer_.bind(QHostAddress::LocalHost, 0);
            sendBlock(1);
        }
    }
    void onAck()
    {
        while (transfer_.hasPendingDatagrams()) {
            const QByteArray d = transfer_.receiveDatagram().data();
            ++acks;
            // Counts acknowledgements of block 1, the ignored one included; the block number is
            // big-endian in bytes 2 and 3.
            firstBlockAcks += (quint8(d[2]) << 8 | quint8(d[3])) == 1 ? 1 : 0;
            if (dropFirstAck_) { // pretend it got lost: the client must send it again
                dropFirstAck_ = false;
                continue;
            }
            const int block = (quint8(d[2]) << 8) | quint8(d[3]);
            // Sending goes on while block × 512 fits the file. For 2048 bytes, the acknowledgement
            // of block 4 still brings an empty block 5, and that of block 5 (2560 > 2048) ends the
            // transfer.
            if (qsizetype(block) * 512 <= file_.size())
                sendBlock(block + 1);
        }
    }
    void sendBlock(int block)
    {
        // DATA packet: opcode 3, the block number big-endian, then at most 512 bytes from offset
        // (block − 1) × 512.
        QByteArray p("\x00\x03", 2);
        p += char(block >> 8);
        p += char(block & 0xFF);
        p += file_.mid(qsizetype(block - 1) * 512, 512);
        transfer_.writeDatagram(p, peer_, peerPort_);
    }

    QByteArray file_;
    bool dropFirstAck_;
    QUdpSocket listen_, transfer_;
    QHostAddress peer_;
    quint16 peerPort_ = 0;
};

// Collects the Qt warnings issued while it lives.
class WarningCollector {
public:
    // Clears the shared list and installs a handler that keeps every message except debug and
    // info. The destructor puts the previous handler back, which is why copies are forbidden.
    WarningCollector()
    {
        collected().clear();
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                collected() << text;
        });
    }
    ~WarningCollector() { qInstallMessageHandler(previous_); }
    WarningCollector(const WarningCollector &) = delete;
    WarningCollector &operator=(const WarningCollector &) = delete;
    static QStringList &collected()
    {
        // Function-local static, because the handler is a plain function pointer and its lambda
        // cannot capture.
        static QStringList list;
        return list;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

TEST(SimPort, RepliesArriveAsynchronouslyThroughTheRegistry)
{
    PortRegistry registry;
    ManualClock clock(kStart);
    auto instrument = RegisterSimulatedPort(registry, Options(DeviceKind::KT350V2), &clock);
    ASSERT_TRUE(registry.contains(QStringLiteral("sim")));
    auto port = registry.create(QStringLiteral("SIM"));
    ASSERT_TRUE(port);
    QString error;
    EXPECT_EQ(port->write("GID;00271\r\n", error), -1) << "closed port";
    ASSERT_TRUE(port->open(QStringLiteral("SIM"), error));
    int notified = 0;
    port->setBytesArrivedHandler([&] { ++notified; });
    // 11 bytes: "GID", ";", five checksum digits and CR LF, as in the literal written above.
    ASSERT_EQ(port->write(FrameTelegram(QStringLiteral("GID")), error), 11);
    // The reply comes later from the event loop, which qWaitFor runs below.
    EXPECT_EQ(port->bytesAvailable(), 0) << "nothing inside write()";
    EXPECT_EQ(notified, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->bytesAvailable() > 0; }, kPortWaitMs));
    const QByteArray reply = port->read(1000);
    EXPECT_GE(notified, 1);
    EXPECT_EQ(CheckReceivedLine(QString::fromLatin1(reply.trimmed())).body,
              QStringLiteral("TID;351042;2.1.7;4.8.9;KT350V2;1.0.3;4711;"));

    // A second port of the registry talks to the same instrument.
    port->write(FrameTelegram(QStringLiteral("SSB;2")), error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->bytesAvailable() > 0; }, kPortWaitMs));
    // The first port is closed before the second opens; the value 2 set through it must come back
    // to GSB through the new one.
    port->close(error);
    auto again = registry.create(QStringLiteral("SIM"));
    ASSERT_TRUE(again->open(QStringLiteral("SIM"), error));
    again->write(FrameTelegram(QStringLiteral("GSB")), error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->bytesAvailable() >= 11; }, kPortWaitMs));
    EXPECT_TRUE(again->read(100).startsWith("TSB;2;"));
}

TEST(SimPort, DelayedReplyWaitsForTheInstrumentsClock)
{
    PortRegistry registry;
    ManualClock clock(kStart);
    SimOptions o = Options(DeviceKind::KT350);
    // The delay is measured on the ManualClock, not on wall time.
    o.replyDelayMs = 300;
    RegisterSimulatedPort(registry, o, &clock);
    auto port = registry.create(QStringLiteral("SIM"));
    QString error;
    ASSERT_TRUE(port->open(QStringLiteral("SIM"), error));
    port->write(FrameTelegram(QStringLiteral("GID")), error);
    for (int i = 0; i < 5; ++i) // the event loop runs, the instrument's time stands still
        QCoreApplication::processEvents();
    EXPECT_EQ(port->bytesAvailable(), 0);
    // Advancing the manual clock by the full delay releases the reply.
    clock.advanceMs(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->bytesAvailable() > 0; }, kPortWaitMs));
    port->clear();
    EXPECT_EQ(port->bytesAvailable(), 0);
}

TEST(SimPort, FirmwareUpgradeFetchesTheFileByTftp)
{
    QByteArray image;
    for (int i = 0; i < 1300; ++i)
        image += char(i * 7);
    image += "VERSION=2.3.1";
    image += QByteArray(1024 - image.size() % 512, 'z'); // ends with a full block: an empty last block follows
    // 1300 bytes plus the 13 of "VERSION=2.3.1" make 1313; 1313 % 512 = 289, so 735 'z' bring it
    // to 2048 bytes, four full blocks.
    ASSERT_EQ(image.size() % 512, 0);
    // Drops the first acknowledgement, which the client sends for block 1.
    TestTftpServer server(image, true);

    PortRegistry registry;
    SimOptions o = Options(DeviceKind::KT350V2);
    o.tftpPort = server.port();
    RegisterSimulatedPort(registry, o);
    auto port = registry.create(QStringLiteral("SIM"));
    auto *sim = static_cast<SimulatedPort *>(port.get());
    // A short timeout makes the client repeat the dropped acknowledgement after 100 ms, well
    // inside kPortWaitMs.
    sim->tftpClient().setTimeoutMs(100);
    QString error;
    ASSERT_TRUE(port->open(QStringLiteral("SIM"), error));
    const WarningCollector warnings;
    // Both telegrams go out in one write; the first carries the server's address.
    port->write(FrameTelegram(QStringLiteral("SSU;1;127.0.0.1")) + FrameTelegram(QStringLiteral("SMU;1")), error);
    QByteArray received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Replies arrive in pieces, so they are gathered until the completion text shows up.
            received += port->read(4096);
            return received.contains("Firmwareupgrade beendet");
        },
        kPortWaitMs))
        << received.constData();
    EXPECT_TRUE(WarningCollector::collected().isEmpty())
        << "the finished transfer leaves its socket alone: "
        << WarningCollector::collected().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(received.contains("TMU;0;"));
    EXPECT_EQ(server.requested, QStringLiteral("KT350V2.bin"));
    // Every full block was acknowledged (the acknowledgement of the empty last block may still
    // be on its way) and the lost first acknowledgement was repeated after the timeout.
    EXPECT_GE(server.acks, image.size() / 512 + 1);
    // Block 1 is acknowledged twice, the dropped one and its repeat; with four full blocks that
    // makes the at least 2048 / 512 + 1 = 5 acknowledgements checked above.
    EXPECT_EQ(server.firstBlockAcks, 2);
    // The expected version is the one written after "VERSION=" in the image.
    EXPECT_EQ(sim->instrument().model().identity().firmware, QStringLiteral("2.3.1"));
}

TEST(SimPort, UpgradeWithoutServerFailsAfterRetries)
{
    QUdpSocket nobody; // a bound port that never answers
    ASSERT_TRUE(nobody.bind(QHostAddress::LocalHost, 0));
    PortRegistry registry;
    SimOptions o = Options(DeviceKind::KT350);
    o.tftpPort = nobody.localPort();
    RegisterSimulatedPort(registry, o);
    auto port = registry.create(QStringLiteral("SIM"));
    auto *sim = static_cast<SimulatedPort *>(port.get());
    // A 30 ms timeout with 2 retries makes the failure come long before kPortWaitMs.
    sim->tftpClient().setTimeoutMs(30);
    sim->tftpClient().setMaxRetries(2);
    QString error;
    ASSERT_TRUE(port->open(QStringLiteral("SIM"), error));
    port->write(FrameTelegram(QStringLiteral("SSU;1;127.0.0.1")) + FrameTelegram(QStringLiteral("SMU;1")), error);
    QByteArray received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            received += port->read(4096);
            return received.contains("TIM;Firmwareupgrade fehlgeschlagen");
        },
        kPortWaitMs));
    // A failed upgrade keeps the firmware the KT350 model started with.
    EXPECT_EQ(sim->instrument().model().identity().firmware, QStringLiteral("1.1.4"));
}

} // namespace
} // namespace kt350::sim::test
