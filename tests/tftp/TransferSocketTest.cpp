// A transfer's socket on the loopback addresses of both families: it reaches its peer, tells
// the peer's datagrams from a stranger's whatever form the kernel gives the sender in, and
// answers the stranger.
#include "tftp/TransferSocket.h"
#include "tftp/UdpWait.h"

#include <gtest/gtest.h>

#include <QUdpSocket>

#include <array>

namespace kt350 {
namespace {

using namespace kt350::test;
using tftp::TransferSocket;

// One case of the suite: `name` becomes the suffix of the test's name through the lambda in the
// instantiation, and `local` and `peer` are the two addresses that are paired.
struct Families {
    const char *name;
    QHostAddress local; // where the transfer's socket is bound
    QHostAddress peer;  // where its client is
};

// Binding a throwaway socket to ::1 on port 0 (any free port) shows whether this machine has an
// IPv6 loopback; the probe closes when it goes out of scope.
bool IPv6LoopbackWorks()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::LocalHostIPv6, 0);
}

class TransferSocketTest : public ::testing::TestWithParam<Families> {};

TEST_P(TransferSocketTest, ReachesItsPeerAndAnswersAStranger)
{
    const Families &f = GetParam();
    // An IPv6 peer needs ::1, and so does a dual-stack `Any` bind, so these cases are skipped
    // rather than failed where ::1 cannot be bound.
    if ((f.peer.protocol() == QAbstractSocket::IPv6Protocol || f.local == QHostAddress(QHostAddress::Any)) && !IPv6LoopbackWorks())
        GTEST_SKIP() << "no IPv6 loopback on this machine";
    // Client and stranger share the peer's address and get different free ports, so only the
    // sender's port can tell them apart.
    QUdpSocket client, stranger;
    ASSERT_TRUE(client.bind(f.peer, 0));
    ASSERT_TRUE(stranger.bind(f.peer, 0));

    TransferSocket socket;
    QString error;
    // Open takes the bind address, the peer's address and the client's port; when it fails,
    // `error` holds the reason and the message prints it.
    ASSERT_TRUE(socket.Open(f.local, f.peer, client.localPort(), error)) << error.toStdString();
    ASSERT_NE(socket.localPort(), 0);
    // Each OnReadable call is counted here, so a wait can be ended by an arrival instead of by
    // polling the socket.
    int readable = 0;
    socket.OnReadable([&readable] { ++readable; });

    socket.SendToPeer("to the peer");
    const QNetworkDatagram sent = NextDatagram(client);
    EXPECT_EQ(sent.data(), "to the peer");
    // The datagram must leave from the transfer's own port, because that is the port the client
    // answers to.
    EXPECT_EQ(sent.senderPort(), socket.localPort());

    std::array<char, 64> buffer{};
    bool fromPeer = false;
    // With nothing queued, Receive returns -1, and `fromPeer` is not looked at.
    EXPECT_EQ(socket.Receive(buffer.data(), qint64(buffer.size()), fromPeer), -1) << "nothing waits yet";

    // The stranger sends first, so the peer's datagram is still recognised after a stranger has
    // been read and answered.
    for (QUdpSocket *from : {&stranger, &client}) {
        const bool isPeer = from == &client;
        const int before = readable;
        // writeDatagram returns the number of bytes sent: 3 for "ack" and 5 for "stray".
        ASSERT_EQ(from->writeDatagram(isPeer ? "ack" : "stray", f.peer, socket.localPort()), isPeer ? 3 : 5);
        // The wait compares against the count taken before this send, so an earlier callback
        // cannot end it; RunUntil gives up after 10 s.
        ASSERT_TRUE(RunUntil([&] { return readable > before; }));
        const qint64 n = socket.Receive(buffer.data(), qint64(buffer.size()), fromPeer);
        EXPECT_EQ(QByteArray(buffer.data(), int(n)), isPeer ? "ack" : "stray");
        EXPECT_EQ(fromPeer, isPeer);
        if (!isPeer) {
            // The answer goes to the sender of the datagram just received, which is the stranger
            // here.
            socket.AnswerSender("go away");
            EXPECT_EQ(NextDatagram(stranger).data(), "go away");
        }
    }
    // Nothing may be waiting at the client, which shows that the stranger's answer did not go to
    // the peer as well.
    EXPECT_FALSE(client.hasPendingDatagrams()) << "the stranger's answer went to the stranger only";
}

// Four pairings of bind address and peer; the instance names come out as, for example,
// `Loopback/TransferSocketTest.ReachesItsPeerAndAnswersAStranger/IPv6`.
INSTANTIATE_TEST_SUITE_P(Loopback, TransferSocketTest,
                         ::testing::Values(Families{"IPv4", QHostAddress::LocalHost, QHostAddress::LocalHost},
                                           Families{"AnyIPv4", QHostAddress::AnyIPv4, QHostAddress::LocalHost},
                                           Families{"DualStackWithIPv4Peer", QHostAddress::Any, QHostAddress::LocalHost},
                                           Families{"IPv6", QHostAddress::LocalHostIPv6, QHostAddress::LocalHostIPv6}),
                         [](const ::testing::TestParamInfo<Families> &p) { return std::string(p.param.name); });

// An IPv4 bind with an IPv6 peer: Open fails and fills `error`, and the unopened socket then
// returns -1 from Receive and takes SendToPeer without effect.
TEST(TransferSocket, RefusesAPeerOfTheOtherFamily)
{
    TransferSocket socket;
    QString error;
    EXPECT_FALSE(socket.Open(QHostAddress::LocalHost, QHostAddress::LocalHostIPv6, 4000, error));
    EXPECT_FALSE(error.isEmpty());
    bool fromPeer = true;
    char byte = 0;
    EXPECT_EQ(socket.Receive(&byte, 1, fromPeer), -1);
    socket.SendToPeer("nothing happens"); // and nothing breaks
}

} // namespace
} // namespace kt350
