// The firmware server as the program uses it: switched by the setting, its transfers and
// refusals reported to the operator.
#include "tftp/UpgradeServer.h"

#include "core/Para.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "tftp/TftpWire.h"
#include "tftp/UdpWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>

namespace kt350 {
namespace {

using namespace kt350::test;

// A message view that drops every line and records only whether, and how often, it was brought to
// the front; isShown turns true on the first bringToFront.
class CountingView final : public SysMessageView {
public:
    void appendLine(const QString &, TColor) override {}
    void removeOldestLine() override {}
    void clearLines() override {}
    void scrollToBottom() override {}
    bool isShown() const override { return shown; }
    void bringToFront() override
    {
        shown = true;
        ++raised;
    }
    bool shown = false;
    int raised = 0;
};

// Each test gets a temporary update directory holding a 700-byte KT350V2.bin, a server on the
// loopback address, and a client socket bound to a free loopback port.
class UpgradeServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp stops the test before its body runs, so no test works against
        // a missing directory.
        ASSERT_TRUE(dir_.isValid());
        para_.PUpdatePath = dir_.path();
        QFile f(QDir(dir_.path()).filePath(QStringLiteral("KT350V2.bin")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(firmware_), firmware_.size());
        f.close();
        // The view is attached before any message is written, so every bringToFront is counted.
        messages_.setView(&view_);
        server_.setAddress(QHostAddress::LocalHost);
        // Port 0 lets the system choose; the tests read the port actually bound from
        // server_.port() after ApplySetting.
        server_.setPort(0); // any free port
        ASSERT_TRUE(client_.bind(QHostAddress::LocalHost, 0));
    }

    // The message lines without their time stamps.
    std::vector<QString> lines() const
    {
        std::vector<QString> out;
        // Each text loses as many leading characters as TimeStamp(0) has, which holds only while
        // every line starts with a stamp of that same length.
        for (const SysMessageLine &l : messages_.lines())
            out.push_back(l.text.mid(SysMessageLog::TimeStamp(0).size()));
        return out;
    }

    // A failed ASSERT here returns from this helper only; the calling test goes on.
    void send(const QByteArray &d, quint16 port) { ASSERT_EQ(client_.writeDatagram(d, QHostAddress::LocalHost, port), d.size()); }

    // Requests the firmware file and takes its first block; the transfer's port.
    quint16 startTransfer()
    {
        // With 700 bytes in the file, block 1 carries the first 512; EXPECT is used because a
        // function that returns a value cannot hold an ASSERT.
        send(Rrq({"KT350V2.bin", "octet"}), server_.port());
        const QNetworkDatagram d = NextDatagram(client_);
        EXPECT_EQ(d.data(), Data(1, firmware_.left(512)));
        // The port the first block came from is the transfer's own port, and the later ACKs must
        // go there.
        return quint16(d.senderPort());
    }

    // Members are built in the order declared: the clock before the panels, both before the log,
    // and all three, with the settings, before the server that takes them; they are destroyed in
    // the reverse order, the server first.
    QTemporaryDir dir_;
    // 700 = 512 + 188, so a transfer has one full block and one short final block of 188 bytes.
    const QByteArray firmware_ = Pattern(700);
    ManualClock clock_;
    StatusPanels panels_{&clock_};
    SysMessageLog messages_{clock_, panels_};
    CountingView view_;
    TPara para_;
    UpgradeServer server_{clock_, para_, messages_};
    QUdpSocket client_;
};

// These expected texts are compared whole, leading spaces included, after the time stamp has been
// cut off.
const QString kActive = QStringLiteral("      : TFTP-Server für Firmwareupgrade ist aktiv.");
const QString kOff = QStringLiteral("      : TFTP-Server deaktiviert");
const QString kIncomplete = QStringLiteral(" ALARM: Firmwareupgrade nicht (komplett) durchgeführt");

TEST_F(UpgradeServerTest, TheSettingSwitchesTheServerOnAndOffAndEachSwitchIsReported)
{
    // Switching off a server that is already off writes nothing; on, on, off, off gives kActive,
    // kActive and kOff.
    server_.ApplySetting(false);
    EXPECT_TRUE(lines().empty());
    server_.ApplySetting(true);
    ASSERT_TRUE(server_.IsActive());
    const quint16 port = server_.port();
    server_.ApplySetting(true); // still on: said again, same socket
    EXPECT_EQ(server_.port(), port);
    server_.ApplySetting(false);
    EXPECT_FALSE(server_.IsActive());
    server_.ApplySetting(false);
    EXPECT_EQ(lines(), (std::vector<QString>{kActive, kActive, kOff}));
}

TEST_F(UpgradeServerTest, APortTakenIsAnAlarmWithTheReasonInPlainWords)
{
    QUdpSocket other;
    // DontShareAddress keeps the port exclusive, so the server's bind to it has to fail.
    ASSERT_TRUE(other.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    server_.setPort(other.localPort());
    server_.ApplySetting(true);
    EXPECT_FALSE(server_.IsActive());
    const auto l = lines();
    // The first line is the alarm and the second gives the reason; the reason line must be shown
    // in red.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], QStringLiteral(" ALARM: TFTP-Server konnte nicht aktiviert werden!"));
    EXPECT_TRUE(l[1].contains(QStringLiteral("UDP-Port %1 ist schon belegt").arg(other.localPort()))) << l[1].toStdString();
    EXPECT_EQ(messages_.lines()[1].colour, colors::Red);
}

TEST_F(UpgradeServerTest, ALowPortRefusedForWantOfPrivilegeNamesBothWaysToAllowIt)
{
    // For port 69 with an access error, the hint must name both setcap on the given program path
    // and the sysctl that lowers the unprivileged port start to 69.
    const QString hint = TftpBindFailureHint(69, QAbstractSocket::SocketAccessError, QStringLiteral("denied"),
                                             QStringLiteral("/opt/kt350/kt350"));
    EXPECT_TRUE(hint.contains(QStringLiteral("setcap cap_net_bind_service=+ep /opt/kt350/kt350"))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("sysctl net.ipv4.ip_unprivileged_port_start=69"))) << hint.toStdString();
    // on a high port the privilege is not the reason: the system's own words are given
    EXPECT_EQ(TftpBindFailureHint(6969, QAbstractSocket::SocketAccessError, QStringLiteral("denied"), QString()),
              QStringLiteral("UDP-Port 6969: denied"));
}

TEST_F(UpgradeServerTest, ACompletedTransferIsReportedWithItsTime)
{
    server_.ApplySetting(true);
    // The clock stays still until advanceMs, so the start time the server records must equal the
    // time taken here.
    const TDateTime granted = clock_.now();
    const quint16 tid = startTransfer();
    EXPECT_EQ(server_.TransferStart, granted);
    EXPECT_EQ(view_.raised, 1) << "the message window comes up when a transfer starts";
    // After 1250 ms, the line for the finished transfer reads " 01.250 ".
    clock_.advanceMs(1250);
    send(Ack(1), tid);
    // Block 2 holds the remaining 188 bytes; being shorter than 512, it is the last, and its ACK
    // completes the transfer.
    EXPECT_EQ(NextDatagram(client_).data(), Data(2, firmware_.mid(512)));
    send(Ack(2), tid);
    ASSERT_TRUE(RunUntil([this] { return server_.TransferDone; }));
    EXPECT_FALSE(server_.Busy());
    EXPECT_EQ(lines(), (std::vector<QString>{kActive, QStringLiteral("      : Firmwareupgrade gestartet"),
                                              QStringLiteral("      : Firmwareupgrade beendet. Benötigte Zeit:  01.250  Sekunden")}));
}

TEST_F(UpgradeServerTest, ListeningOnAllInterfacesTheTransferComesFromTheAddressAsked)
{
    server_.setAddress(QHostAddress::AnyIPv4); // as in the program
    server_.ApplySetting(true);
    ASSERT_TRUE(server_.IsActive());
    send(Rrq({"KT350V2.bin", "octet"}), server_.port());
    const QNetworkDatagram d = NextDatagram(client_);
    EXPECT_EQ(d.data(), Data(1, firmware_.left(512)));
    EXPECT_TRUE(d.senderAddress().isEqual(QHostAddress::LocalHost, QHostAddress::TolerantConversion))
        << d.senderAddress().toString().toStdString();
    EXPECT_NE(d.senderPort(), server_.port());
}

TEST_F(UpgradeServerTest, ARefusedRequestIsAnAlarmWithTheFullPath)
{
    server_.ApplySetting(true);
    send(Rrq({"KT350.bin", "octet"}), server_.port());
    // Only the first four bytes are checked: opcode 5 (error) and error code 1.
    EXPECT_EQ(NextDatagram(client_).data().left(4), Word(5) + Word(1));
    ASSERT_EQ(lines().size(), 2u);
    // The alarm names the full path, made of the update directory and the requested name.
    EXPECT_EQ(lines()[1], QStringLiteral(" ALARM: Fehler: Firmwaredatei %1/KT350.bin nicht im Zugriff!").arg(dir_.path()));
    EXPECT_FALSE(server_.TransferDone);
}

TEST_F(UpgradeServerTest, ATransferEndedByTheClientOrBySwitchingOffIsReportedAsIncomplete)
{
    server_.ApplySetting(true);
    // An error packet sent to the transfer's port ends the first transfer; a second one is then
    // cut off by switching the server off, giving the lines active, started, incomplete, started,
    // incomplete, off.
    send(Error(0), startTransfer());
    ASSERT_TRUE(RunUntil([this] { return !server_.Busy(); }));
    startTransfer();
    server_.ApplySetting(false);
    EXPECT_FALSE(server_.TransferDone);
    const auto l = lines();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[2], kIncomplete);
    EXPECT_EQ(l[4], kIncomplete);
    EXPECT_EQ(l[5], kOff);
}

TEST(TransferTimeText, WholeSecondsWithTwoDigitsAtLeastAndMilliseconds)
{
    // Milliseconds become seconds with at least two digits, then a dot and three digits of
    // milliseconds, with a space on each side: 125250 keeps all three digits as " 125.250 ".
    EXPECT_EQ(TransferTimeText(75500), QStringLiteral(" 75.500 "));
    EXPECT_EQ(TransferTimeText(0), QStringLiteral(" 00.000 "));
    EXPECT_EQ(TransferTimeText(1007), QStringLiteral(" 01.007 "));
    EXPECT_EQ(TransferTimeText(125250), QStringLiteral(" 125.250 "));
}

} // namespace
} // namespace kt350
