// The server on 127.0.0.1 and a free high port, driven by scripted exchanges: each case sends
// datagrams from up to two clients and expects datagrams or silence, on a clock set by hand
// (retransmission deadlines pass in no time).
#include "tftp/TftpServer.h"
#include "tftp/TftpWire.h"
#include "tftp/UdpWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <vector>

namespace kt350 {
namespace {

using namespace kt350::test;
using tftp::TftpServer;

// The server's transfer limit: in the busy case two transfers run and a third client is refused
// with code 0 until one of them ends.
constexpr int kBusyLimit = 2;
// The size limit given to the server; "huge" is written one byte larger and is refused with code
// 3.
constexpr qint64 kMaxFileSize = 1024 * 1024;
// 524323 bytes: 65540 full blocks of 8 bytes and a 65541st block with 3, so block numbers pass
// 65535 and start again at 0, which Blocks follows by masking with 0xFFFF.
constexpr qsizetype kRollover = 8 * 65540 + 3; // past block 65535 at 8 bytes a block

// One scripted action or expectation of an exchange; which fields count depends on the kind, as
// noted per kind.
struct Step {
    enum Kind {
        Request,      // client sends to the server's port
        Send,         // client sends to the transfer port of client `of`
        Expect,       // client receives exactly `bytes` from its transfer port
        Refusal,      // client receives ERROR `code` from the server's port
        Stranger,     // client receives ERROR `code` from the transfer port of client `of`
        Reported,     // the server has reported `size` events (it read what was sent)
        Quiet,        // the server has taken the last datagram and answered nothing
        Silent,       // nothing has arrived at the client (after Wait)
        Wait,         // the clock runs `ms` on, then the server's tick
        Blocks,       // client receives `bytes` in DATA blocks of `size`, acknowledging each
        Rewrite,      // the file `name` gets new contents on disk
    } kind;
    int client = 0;
    QByteArray bytes;
    // For Refusal and Stranger the expected error code, for Reported the event count, for Wait the
    // milliseconds, for Blocks the block size.
    int size = 0; // code, milliseconds or block size
    // Index of the client whose transfer port is used, so one client can play a stranger to
    // another client's transfer.
    int of = 0;
    QString name;
};

Step Make(Step::Kind kind, int client = 0, const QByteArray &bytes = {}, int size = 0, int of = 0, const QString &name = {})
{
    return Step{kind, client, bytes, size, of, name};
}
Step Req(const QByteArray &d, int client = 0) { return Make(Step::Request, client, d); }
// `of` defaults to the sender itself, so a plain Send goes to the sender's own transfer.
Step Send(const QByteArray &d, int client = 0, int of = -1) { return Make(Step::Send, client, d, 0, of < 0 ? client : of); }
Step Get(const QByteArray &d, int client = 0) { return Make(Step::Expect, client, d); }
Step Refused(int code, int client = 0) { return Make(Step::Refusal, client, {}, code); }
// Expects the ERROR that answers client `client` for using the transfer port of client `of`.
Step Stranger(int code, int client, int of) { return Make(Step::Stranger, client, {}, code, of); }
Step Reported(int events) { return Make(Step::Reported, 0, {}, events); }
Step Quiet(int client = 0) { return Make(Step::Quiet, client); }
Step Silent(int client = 0) { return Make(Step::Silent, client); }
Step Wait(int ms) { return Make(Step::Wait, 0, {}, ms); }
// Blocks starts at block 1, so it follows either the ACK 0 to an OACK or the request itself.
Step Blocks(const QByteArray &file, int blockSize, int client = 0) { return Make(Step::Blocks, client, file, blockSize); }
Step Rewrite(const QString &name, const QByteArray &d) { return Make(Step::Rewrite, 0, d, 0, 0, name); }

// One test case: its steps run in order, then the server's events must equal `events` in order.
struct Exchange {
    Exchange(const char *n, std::vector<Step> s, std::vector<QString> e, bool running = false)
        : name(n), steps(std::move(s)), events(std::move(e)), stillRunning(running)
    {
    }
    const char *name;
    std::vector<Step> steps;
    std::vector<QString> events; // "granted NAME", "refused NAME", "done NAME", "failed NAME"
    bool stillRunning = false;   // transfers are left running at the end
};

QByteArray Part(const QByteArray &file, qsizetype from, qsizetype length) { return file.mid(from, length); }

// Sizes around the 512-byte default block: 511 fits one block, 512 needs a closing empty block,
// and 513 spills one byte into a second.
const QByteArray f511 = Pattern(511), f512 = Pattern(512), f513 = Pattern(513), fBig = Pattern(kRollover);
// fText in netascii becomes 11 bytes: "\n" turns into CR LF and each CR into CR NUL, so "c\r\n" is
// sent as "c\r\0\r\n". The swap case rewrites its file with Pattern(513, 2) yet expects the second
// block from fSwap.
const QByteArray fSwap = Pattern(513, 1), fText = "a\nb\rc\r\n";

// Rebuilt on each call, so each test and the name generator index the same fixed list by position;
// every case starts on a fresh server.
std::vector<Exchange> Exchanges()
{
    // In the option cases a block size above the largest is cut to 65464, and a malformed value
    // (blksize 7 or +8, timeout 0 or 256, tsize x) is left out; the first occurrence of a repeated
    // option decides even when it is malformed, and with no option left the server answers with
    // DATA instead of an OACK.
    const QByteArray octet = "octet";
    // In the timing cases Wait steps bracket each deadline: a block goes again only at 1000 ms,
    // six copies arrive in all, and 1000 ms after the last the client gets ERROR 0 "Timeout". In
    // the busy case client 1's one-block file ends with its ACK (Reported(4)), which frees a slot
    // for client 2; f513 and f512 then still run, hence stillRunning.
    return {
        // whole transfers
        {"empty file", {Req(Rrq({"f0", octet})), Get(Data(1, "")), Send(Ack(1)), Reported(2), Silent()}, {"granted f0", "done f0"}},
        {"511 bytes", {Req(Rrq({"f511", octet})), Get(Data(1, f511)), Send(Ack(1))}, {"granted f511", "done f511"}},
        {"512 bytes end with an empty block",
         {Req(Rrq({"f512", octet})), Get(Data(1, f512)), Send(Ack(1)), Get(Data(2, "")), Send(Ack(2)), Reported(2), Silent()},
         {"granted f512", "done f512"}},
        {"513 bytes",
         {Req(Rrq({"f513", octet})), Get(Data(1, Part(f513, 0, 512))), Send(Ack(1)), Get(Data(2, Part(f513, 512, 1))), Send(Ack(2))},
         {"granted f513", "done f513"}},
        {"block numbers roll over past 65535",
         {Req(Rrq({"big", octet, "blksize", "8"})), Get(Oack({"blksize", "8"})), Send(Ack(0)), Blocks(fBig, 8), Reported(2), Silent()},
         {"granted big", "done big"}},
        {"mode in any letter case, octet bytes unchanged", {Req(Rrq({"f511", "OcTeT"})), Get(Data(1, f511)), Send(Ack(1))},
         {"granted f511", "done f511"}},
        {"netascii sends line ends as CR LF and a lone CR as CR NUL",
         {Req(Rrq({"text", "NetAscii"})), Get(Data(1, QByteArray("a\r\nb\r\0c\r\0\r\n", 11))), Send(Ack(1))},
         {"granted text", "done text"}},
        {"a symbolic link to a file inside the directory is served", {Req(Rrq({"inside", octet})), Get(Data(1, f511)), Send(Ack(1))},
         {"granted inside", "done inside"}},
        {"the file is read at the request: rewriting it does not tear the transfer",
         {Req(Rrq({"swap", octet})), Get(Data(1, Part(fSwap, 0, 512))), Rewrite("swap", Pattern(513, 2)), Send(Ack(1)),
          Get(Data(2, Part(fSwap, 512, 1))), Send(Ack(2))},
         {"granted swap", "done swap"}},

        // timing, duplicates, strangers
        {"a lost ACK: the block goes again after 1 s, not before",
         {Req(Rrq({"f513", octet})), Get(Data(1, Part(f513, 0, 512))), Wait(999), Silent(), Wait(1),
          Get(Data(1, Part(f513, 0, 512))), Send(Ack(1)), Get(Data(2, Part(f513, 512, 1))), Send(Ack(2))},
         {"granted f513", "done f513"}},
        {"five retransmissions, then the transfer fails",
         {Req(Rrq({"f511", octet})), Get(Data(1, f511)), Wait(1000), Get(Data(1, f511)), Wait(1000), Get(Data(1, f511)),
          Wait(1000), Get(Data(1, f511)), Wait(1000), Get(Data(1, f511)), Wait(1000), Get(Data(1, f511)), Wait(999), Silent(),
          Wait(1), Get(Error(0, "Timeout")), Wait(5000), Silent()},
         {"granted f511", "failed f511"}},
        {"a duplicate ACK is not answered with a duplicate block",
         {Req(Rrq({"f513", octet})), Get(Data(1, Part(f513, 0, 512))), Send(Ack(1)), Get(Data(2, Part(f513, 512, 1))),
          Send(Ack(1)), Quiet(), Send(Ack(2)), Reported(2), Silent()},
         {"granted f513", "done f513"}},
        {"an ACK of a block not yet sent is ignored",
         {Req(Rrq({"f513", octet})), Get(Data(1, Part(f513, 0, 512))), Send(Ack(2)), Quiet(), Send(Ack(1)),
          Get(Data(2, Part(f513, 512, 1))), Send(Ack(2))},
         {"granted f513", "done f513"}},
        {"a foreign transfer id gets error 5 and does not disturb the transfer",
         {Req(Rrq({"f513", octet})), Get(Data(1, Part(f513, 0, 512))), Send(Ack(1), 1, 0), Stranger(5, 1, 0), Quiet(0),
          Send(Error(0), 1, 0), Stranger(5, 1, 0), Send(Ack(1)), Get(Data(2, Part(f513, 512, 1))), Send(Ack(2))},
         {"granted f513", "done f513"}},
        {"an ERROR from the client ends the transfer as failed",
         {Req(Rrq({"f513", octet})), Get(Data(1, Part(f513, 0, 512))), Send(Error(0, "stop")), Reported(2), Wait(10000), Silent()},
         {"granted f513", "failed f513"}},
        {"a repeated request of a running transfer starts no second one",
         {Req(Rrq({"f513", octet})), Get(Data(1, Part(f513, 0, 512))), Req(Rrq({"f513", octet})), Quiet(), Send(Ack(1)),
          Get(Data(2, Part(f513, 512, 1))), Send(Ack(2))},
         {"granted f513", "done f513"}},
        {"transfers beyond the limit are refused while the others run",
         {Req(Rrq({"f513", octet}), 0), Get(Data(1, Part(f513, 0, 512)), 0), Req(Rrq({"f511", octet}), 1), Get(Data(1, f511), 1),
          Req(Rrq({"f512", octet}), 2), Refused(0, 2), Send(Ack(1), 1), Reported(4), Req(Rrq({"f512", octet}), 2),
          Get(Data(1, f512), 2)},
         {"granted f513", "granted f511", "refused f512", "done f511", "granted f512"},
         true},

        // refusals
        {"write request", {Req(Wrq({"f511", octet})), Refused(2)}, {"refused f511"}},
        {"write request for a new file", {Req(Wrq({"new", octet})), Refused(2)}, {"refused new"}},
        {"directory part", {Req(Rrq({"sub/f", octet})), Refused(2)}, {"refused sub/f"}},
        {"parent directory", {Req(Rrq({"../f511", octet})), Refused(2)}, {"refused ../f511"}},
        {"the name ..", {Req(Rrq({"..", octet})), Refused(2)}, {"refused .."}},
        {"leading slash", {Req(Rrq({"/etc/passwd", octet})), Refused(2)}, {"refused /etc/passwd"}},
        {"leading backslash", {Req(Rrq({"\\f511", octet})), Refused(2)}, {"refused \\f511"}},
        {"control character in the name", {Req(Rrq({"f5\x01" "11", octet})), Refused(2)}, {"refused f5?11"}},
        {"empty name", {Req(Rrq({"", octet})), Refused(2)}, {"refused "}},
        {"symbolic link out of the directory", {Req(Rrq({"outside", octet})), Refused(2)}, {"refused outside"}},
        {"a directory", {Req(Rrq({"sub", octet})), Refused(2)}, {"refused sub"}},
        {"a named pipe", {Req(Rrq({"fifo", octet})), Refused(2)}, {"refused fifo"}},
        {"missing file", {Req(Rrq({"missing", octet})), Refused(1)}, {"refused missing"}},
        {"file above the size limit", {Req(Rrq({"huge", octet})), Refused(3)}, {"refused huge"}},

        // malformed datagrams to the server's port
        {"NUL before the mode", {Req(Word(1) + QByteArray("f511\0x\0octet\0", 13)), Refused(4)}, {}},
        {"name without NUL", {Req(Word(1) + "f511"), Refused(4)}, {}},
        {"mode without NUL", {Req(Word(1) + QByteArray("f511\0octet", 10)), Refused(4)}, {}},
        {"no mode", {Req(Word(1) + QByteArray("f511\0", 5)), Refused(4)}, {}},
        {"unknown mode", {Req(Rrq({"f511", "mail"})), Refused(4)}, {}},
        {"over-long name", {Req(Rrq({QByteArray(256, 'a'), octet})), Refused(4)}, {}},
        {"over-long request", {Req(Rrq({"f511", octet, "x", QByteArray(500, 'y')})), Refused(4)}, {}},
        {"one byte", {Req(QByteArray(1, '\1')), Refused(4)}, {}},
        {"unknown opcode", {Req(Word(9) + Strings({"f511", octet})), Refused(4)}, {}},
        {"DATA to the server's port", {Req(Data(1, "abc")), Refused(4)}, {}},
        {"ACK to the server's port", {Req(Ack(1)), Refused(4)}, {}},
        {"an ERROR to the server's port is never answered", {Req(Error(5)), Quiet()}, {}},

        // options
        {"blksize, timeout and tsize are answered with an OACK",
         {Req(Rrq({"f513", octet, "BLKSIZE", "100", "tsize", "0", "Timeout", "3"})),
          Get(Oack({"blksize", "100", "timeout", "3", "tsize", "513"})), Wait(2999), Silent(), Wait(1),
          Get(Oack({"blksize", "100", "timeout", "3", "tsize", "513"})), Send(Ack(0)), Blocks(f513, 100)},
         {"granted f513", "done f513"}},
        {"tsize of netascii counts the bytes sent",
         {Req(Rrq({"text", "netascii", "tsize", "0"})), Get(Oack({"tsize", "11"})), Send(Ack(0)),
          Get(Data(1, QByteArray("a\r\nb\r\0c\r\0\r\n", 11))), Send(Ack(1))},
         {"granted text", "done text"}},
        {"a block size above the largest gets the largest",
         {Req(Rrq({"f513", octet, "blksize", "70000"})), Get(Oack({"blksize", "65464"})), Send(Ack(0)), Get(Data(1, f513)),
          Send(Ack(1))},
         {"granted f513", "done f513"}},
        {"malformed and unknown options are left out: a plain transfer",
         {Req(Rrq({"f513", octet, "blksize", "7", "timeout", "0", "tsize", "x", "foo", "bar"})),
          Get(Data(1, Part(f513, 0, 512))), Send(Ack(1)), Get(Data(2, Part(f513, 512, 1))), Send(Ack(2))},
         {"granted f513", "done f513"}},
        {"malformed numbers are left out, and a repeated option does not replace them",
         {Req(Rrq({"f513", octet, "timeout", "256", "blksize", "+8", "blksize", "16", "tsize"})), Get(Data(1, Part(f513, 0, 512))),
          Send(Ack(1)), Get(Data(2, Part(f513, 512, 1))), Send(Ack(2))},
         {"granted f513", "done f513"}},
        {"the first of a repeated option counts; an option without value is left out",
         {Req(Rrq({"f511", octet, "blksize", "256", "blksize", "8", "tsize"})), Get(Oack({"blksize", "256"})), Send(Ack(0)),
          Blocks(f511, 256)},
         {"granted f511", "done f511"}},
        {"an option name without NUL at the end is left out",
         {Req(Rrq({"f511", octet}) + "blksize"), Get(Data(1, f511)), Send(Ack(1))}, {"granted f511", "done f511"}},
        {"the client refuses the OACK: the transfer fails",
         {Req(Rrq({"f511", octet, "blksize", "8"})), Get(Oack({"blksize", "8"})), Send(Error(8)), Reported(2), Wait(10000), Silent()},
         {"granted f511", "failed f511"}},
    };
}

// Each test runs the exchange at index GetParam() against its own server, temporary directory and
// three client sockets.
class TftpExchangeTest : public ::testing::TestWithParam<size_t> {
protected:
    // Lays out the served directory the cases expect: the sized files, a subdirectory, a named
    // pipe, a link out of the directory to "secret" one level up and a link to f511 inside it.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const QDir d(dir_.path());
        ASSERT_TRUE(d.mkdir(QStringLiteral("served")) && d.mkdir(QStringLiteral("served/sub")));
        root_ = d.filePath(QStringLiteral("served"));
        write(QStringLiteral("served/f0"), {});
        write(QStringLiteral("served/f511"), f511);
        write(QStringLiteral("served/f512"), f512);
        write(QStringLiteral("served/f513"), f513);
        write(QStringLiteral("served/big"), fBig);
        write(QStringLiteral("served/swap"), fSwap);
        write(QStringLiteral("served/text"), fText);
        write(QStringLiteral("served/sub/f"), f511);
        write(QStringLiteral("served/huge"), QByteArray(kMaxFileSize + 1, 'h'));
        write(QStringLiteral("secret"), "secret");
        // An absolute target one level above the served directory.
        ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("secret")), d.filePath(QStringLiteral("served/outside"))));
        // A relative target, resolved within the served directory.
        ASSERT_TRUE(QFile::link(QStringLiteral("f511"), d.filePath(QStringLiteral("served/inside"))));
        ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("served/fifo"))).constData(), 0600), 0);

        TftpServer::Config config;
        config.maxTransfers = kBusyLimit;
        config.maxFileSize = kMaxFileSize;
        // Cuts the root and its slash from the transfer's path: "<root>/f511" is recorded as
        // "granted f511".
        auto record = [this](const char *what) {
            return [this, what](const TftpServer::Transfer &t) {
                QString name = t.path;
                name.remove(0, root_.size() + 1);
                events_.push_back(QString::fromLatin1(what) + QLatin1Char(' ') + name);
            };
        };
        // The server runs on the manual clock, so only Wait steps move its deadlines.
        server_ = std::make_unique<TftpServer>(clock_, [this] { return root_; },
                                               TftpServer::Events{record("granted"), record("refused"), record("done"), record("failed")},
                                               config);
        // Port 0 lets the system pick a free port, read back through port().
        ASSERT_TRUE(server_->Start(QHostAddress::LocalHost, 0)) << server_->errorText().toStdString();
        for (auto &c : clients_)
            ASSERT_TRUE(c.bind(QHostAddress::LocalHost, 0));
        // A separate probe socket, so probe answers never land in a client's queue.
        ASSERT_TRUE(probe_.bind(QHostAddress::LocalHost, 0));
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(dir_.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static QNetworkDatagram next(QUdpSocket &socket) { return NextDatagram(socket); }

    void send(int client, const QByteArray &d, quint16 port)
    {
        // A Send needs a transfer port learned from an earlier Expect; 0 means none yet.
        ASSERT_NE(port, 0) << "no transfer port known yet";
        ASSERT_EQ(clients_[size_t(client)].writeDatagram(d, QHostAddress::LocalHost, port), d.size());
        // Remembered for expectQuiet, which probes this same port.
        lastPort_ = port;
    }

    void expectFromTransfer(int client, const QByteArray &bytes)
    {
        const QNetworkDatagram d = next(clients_[size_t(client)]);
        ASSERT_TRUE(d.isValid()) << "nothing arrived";
        ASSERT_NE(d.senderPort(), server_->port()) << "a transfer must come from its own port";
        // The first datagram of a client's transfer fixes its port; every later one must come from
        // it.
        quint16 &tid = transfer_[size_t(client)];
        if (tid == 0)
            tid = quint16(d.senderPort());
        ASSERT_EQ(d.senderPort(), tid) << "the transfer changed its port";
        // Lengths first, so a mismatch reports the sizes before the hex of the start.
        ASSERT_EQ(d.data().size(), bytes.size());
        ASSERT_TRUE(d.data() == bytes) << "datagram differs: " << d.data().left(40).toHex().toStdString();
    }

    // The server took the last datagram sent and answered nothing: a probe sent to the same
    // port after it is answered (a datagram on the loopback interface is queued at its
    // receiver when sending returns), so any answer to the first is there by then.
    void expectQuiet(int client)
    {
        // At the server's port an ACK is an illegal request (ERROR 4); at a transfer port it comes
        // from a foreign port (ERROR 5).
        const bool toServer = lastPort_ == server_->port();
        const QByteArray probe = Ack(0x7777); // illegal at the server's port, a stranger's at a transfer's
        ASSERT_EQ(probe_.writeDatagram(probe, QHostAddress::LocalHost, lastPort_), probe.size());
        const QNetworkDatagram answer = next(probe_);
        ASSERT_TRUE(answer.isValid()) << "the probe was not answered";
        ASSERT_EQ(answer.data().left(4), Word(5) + Word(toServer ? 4 : 5));
        // With the probe answered, any reply to the client's last datagram has arrived too, so an
        // empty queue means none was sent.
        expectSilent(client);
    }

    void expectSilent(int client)
    {
        QUdpSocket &c = clients_[size_t(client)];
        // Looks only at what is already queued, so the step before must have let the server act; a
        // Wait ticks it directly.
        ASSERT_FALSE(c.hasPendingDatagrams()) << "unexpected: " << c.receiveDatagram().data().left(40).toHex().toStdString();
    }

    void run(const Step &s)
    {
        switch (s.kind) {
        case Step::Request:
            send(s.client, s.bytes, server_->port());
            break;
        case Step::Send:
            // Goes from client `client` to the transfer port learned for client `of`.
            send(s.client, s.bytes, transfer_[size_t(s.of)]);
            break;
        case Step::Expect:
            expectFromTransfer(s.client, s.bytes);
            break;
        case Step::Refusal: {
            const QNetworkDatagram d = next(clients_[size_t(s.client)]);
            ASSERT_TRUE(d.isValid()) << "no refusal arrived";
            ASSERT_EQ(d.senderPort(), server_->port());
            // A refusal comes from the server's own port, not a transfer port, as an ERROR with
            // the expected code ending in NUL.
            ASSERT_EQ(d.data().left(4), Word(5) + Word(s.size));
            ASSERT_TRUE(d.data().endsWith('\0'));
            break;
        }
        case Step::Stranger: {
            const QNetworkDatagram d = next(clients_[size_t(s.client)]);
            ASSERT_TRUE(d.isValid()) << "no answer to the stranger";
            ASSERT_EQ(d.senderPort(), transfer_[size_t(s.of)]);
            // The stranger's answer comes from the other client's transfer port.
            ASSERT_EQ(d.data().left(4), Word(5) + Word(s.size));
            break;
        }
        case Step::Reported: {
            // Waits for at least that many events, then requires exactly as many, so an extra
            // event fails the step.
            RunUntil([&] { return events_.size() >= size_t(s.size); });
            ASSERT_EQ(events_.size(), size_t(s.size));
            break;
        }
        case Step::Quiet:
            expectQuiet(s.client);
            break;
        case Step::Silent:
            expectSilent(s.client);
            break;
        case Step::Wait:
            // Time passes only here, and one Tick follows: Wait(999) then Wait(1) reaches a 1000
            // ms deadline without real waiting.
            clock_.advanceMs(s.size);
            server_->Tick();
            break;
        case Step::Blocks:
            // Reads blocks 1, 2 and on until one is shorter than the block size: f513 at 100 gives
            // five blocks of 100 bytes and a sixth of 13, and a file of whole blocks ends with an
            // empty one. The number is masked, so block 65536 is expected as 0.
            for (qsizetype block = 1, at = 0;; ++block, at += s.size) {
                const QByteArray payload = s.bytes.mid(at, s.size);
                expectFromTransfer(s.client, Data(int(block & 0xFFFF), payload));
                // A failed assertion in a helper only leaves the helper, so the loop checks and
                // stops.
                if (HasFatalFailure())
                    return;
                send(s.client, Ack(int(block & 0xFFFF)), transfer_[size_t(s.client)]);
                if (payload.size() < s.size)
                    break;
            }
            break;
        case Step::Rewrite:
            // Writes under served/, where the requested file lies.
            write(QStringLiteral("served/") + s.name, s.bytes);
            break;
        }
    }

    QTemporaryDir dir_;
    QString root_;
    ManualClock clock_;
    std::unique_ptr<TftpServer> server_;
    std::array<QUdpSocket, 3> clients_;
    // Zero until a client's first transfer datagram arrives; kept for the whole case.
    std::array<quint16, 3> transfer_{};
    QUdpSocket probe_;
    quint16 lastPort_ = 0;
    // Filled by the server's callbacks through record, in the order they fire.
    std::vector<QString> events_;
};

TEST_P(TftpExchangeTest, Exchange)
{
    const Exchange e = Exchanges()[GetParam()];
    SCOPED_TRACE(e.name);
    for (size_t i = 0; i < e.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        run(e.steps[i]);
        // Later steps rely on earlier ones (learned ports, sent blocks), so the first fatal
        // failure ends the case.
        if (HasFatalFailure())
            return;
    }
    // the reports of the last datagrams come as the server reads them
    RunUntil([&] { return events_.size() >= e.events.size(); });
    // Events compare in order, and Busy() must show whether transfers were left running.
    EXPECT_EQ(events_, e.events);
    EXPECT_EQ(server_->Busy(), e.stillRunning);
}

// One test per table entry, named by its index and its name with every non-alphanumeric character
// turned into '_': entry 1 becomes "1_511_bytes", and the index keeps names unique.
INSTANTIATE_TEST_SUITE_P(Table, TftpExchangeTest, ::testing::Range<size_t>(0, Exchanges().size()),
                         [](const ::testing::TestParamInfo<size_t> &p) {
                             std::string name;
                             for (char c : std::string(Exchanges()[p.param].name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return std::to_string(p.param) + "_" + name;
                         });

} // namespace
} // namespace kt350
