/*
 * Fetches one file over TFTP as the instrument does, on the event loop. start() resets all
 * transfer state, binds an ephemeral IPv4 UDP port and sends the read request. Each packet sent is
 * kept and resent when the timer expires. Incoming datagrams pass through handleDatagram, which
 * acknowledges in-order DATA blocks and appends their payload until a short block ends the file.
 * Every outcome goes through finish(), which stops the timer, closes the socket and emits
 * finished, with the image only on success.
 */
#include "sim/TftpClient.h"

#include <QNetworkDatagram>

namespace kt350::sim {

namespace {

enum Opcode : quint16 { RRQ = 1, WRQ = 2, DATA = 3, ACK = 4, ERROR = 5 };

// Reads a big-endian 16-bit value at `at`; callers check that the datagram is long enough.
quint16 Word(const QByteArray &d, int at)
{
    return quint16((quint8(d[at]) << 8) | quint8(d[at + 1]));
}

// The four-byte header shared by ACK (block number) and ERROR (error code); the read request uses
// only its first two bytes.
QByteArray Packet(quint16 opcode, quint16 value)
{
    QByteArray p(4, '\0');
    p[0] = char(opcode >> 8);
    p[1] = char(opcode & 0xFF);
    p[2] = char(value >> 8);
    p[3] = char(value & 0xFF);
    return p;
}

} // namespace

TftpClient::TftpClient(QObject *parent)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&socket_, &QUdpSocket::readyRead, this, &TftpClient::onReadyRead);
    connect(&timer_, &QTimer::timeout, this, &TftpClient::onTimeout);
}

void TftpClient::start(const UpgradeRequest &request)
{
    // Closing drops any datagrams still pending from an abandoned fetch.
    socket_.close();
    timer_.stop();
    busy_ = true;
    image_.clear();
    expectedBlock_ = 1;
    peerPort_ = 0;
    retries_ = 0;
    breakOff_ = request.breakOff;
    server_ = QHostAddress(request.server);
    serverPort_ = request.port;
    // Only IPv4 address literals are accepted; a host name parses to a null address and fails
    // here.
    if (server_.isNull() || server_.protocol() != QAbstractSocket::IPv4Protocol) {
        // Reported from the event loop, so finished never fires before start() returns.
        QTimer::singleShot(0, this, [this] { finish(false, QStringLiteral("ungültige Serveradresse")); });
        return;
    }
    // Port 0 lets the system choose the local port.
    if (!socket_.bind(QHostAddress::AnyIPv4, 0)) {
        const QString error = socket_.errorString();
        QTimer::singleShot(0, this, [this, error] { finish(false, error); });
        return;
    }
    QByteArray rrq = Packet(RRQ, 0).left(2);
    // Read request layout: opcode, file name, zero byte, mode "octet", zero byte.
    rrq += request.fileName.toLatin1() + '\0' + QByteArray("octet") + '\0';
    sendPacket(rrq);
}

void TftpClient::sendPacket(const QByteArray &packet)
{
    lastPacket_ = packet;
    // Until the server first answers, packets go to its well-known port; afterwards they go to the
    // port it answered from.
    socket_.writeDatagram(packet, server_, peerPort_ ? peerPort_ : serverPort_);
    // Every send restarts the timer, so timeoutMs_ of silence after the last packet resends it.
    timer_.start(timeoutMs_);
}

void TftpClient::onReadyRead()
{
    // A datagram can end the transfer, and its end closes the socket: nothing is read after that.
    while (busy_ && socket_.state() == QAbstractSocket::BoundState && socket_.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_.receiveDatagram();
        handleDatagram(d.data(), d.senderAddress(), quint16(d.senderPort()));
    }
}

void TftpClient::handleDatagram(const QByteArray &d, const QHostAddress &from, quint16 port)
{
    // Datagrams shorter than a header, or from any other host, are ignored.
    if (d.size() < 4 || !from.isEqual(server_, QHostAddress::TolerantConversion))
        return;
    // The first valid reply fixes the server's transfer port for the rest of the fetch.
    if (peerPort_ == 0)
        peerPort_ = port;
    if (port != peerPort_) {
        // A packet from another transfer: tell its sender, keep ours going.
        QByteArray err = Packet(ERROR, 5);
        err += QByteArray("Unknown transfer ID") + '\0';
        socket_.writeDatagram(err, from, port);
        return;
    }
    const quint16 opcode = Word(d, 0);
    if (opcode == ERROR) {
        finish(false, QStringLiteral("TFTP-Fehler %1: %2").arg(Word(d, 2)).arg(QString::fromLatin1(d.mid(4)).trimmed()));
        return;
    }
    if (opcode != DATA) {
        QByteArray err = Packet(ERROR, 4);
        err += QByteArray("Illegal TFTP operation") + '\0';
        socket_.writeDatagram(err, from, port);
        finish(false, QStringLiteral("unerwartetes TFTP-Paket"));
        return;
    }
    const quint16 block = Word(d, 2);
    // The block before the expected one is a repeat, so it is acknowledged again without being
    // appended.
    if (block == quint16(expectedBlock_ - 1)) {
        sendPacket(Packet(ACK, block)); // our acknowledgement was lost
        return;
    }
    // Any other unexpected block is dropped silently; the timer's resend of our last packet
    // recovers.
    if (block != expectedBlock_)
        return;
    const QByteArray payload = d.mid(4);
    // Checked before appending, so the image never grows past 16 MiB.
    if (image_.size() + payload.size() > kMaxImage) {
        finish(false, QStringLiteral("Datei zu groß"));
        return;
    }
    if (breakOff_) {
        // The fault switch: the flash "fails" on the first block, the server is told so.
        QByteArray err = Packet(ERROR, 0);
        err += QByteArray("Flash write error") + '\0';
        socket_.writeDatagram(err, from, port);
        finish(false, QStringLiteral("Schreibfehler im Flash"));
        return;
    }
    image_ += payload;
    // Reset after each accepted block, so the retry limit applies per block and not per file.
    retries_ = 0;
    sendPacket(Packet(ACK, block));
    ++expectedBlock_;
    // A block under 512 bytes ends the file, an empty one included. A 1000-byte file arrives as
    // blocks of 512 and 488; a 1024-byte file needs a third, empty block.
    if (payload.size() < kBlockSize)
        finish(true, QString());
}

void TftpClient::onTimeout()
{
    // A timeout that fires after finish() is ignored.
    if (!busy_)
        return;
    // With the defaults, five resends follow the first send, and the sixth silent second ends the
    // fetch.
    if (++retries_ > maxRetries_) {
        finish(false, QStringLiteral("Zeitüberschreitung"));
        return;
    }
    sendPacket(lastPacket_);
}

void TftpClient::finish(bool ok, const QString &error)
{
    timer_.stop();
    busy_ = false;
    socket_.close();
    // The image is passed only on success; on failure receivers get an empty array.
    emit finished(ok, ok ? image_ : QByteArray(), error);
}

} // namespace kt350::sim
