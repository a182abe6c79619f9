#include "tftp/TftpSession.h"

#include <algorithm>

namespace kt350::tftp {

namespace {
// Acknowledgements and errors are short; a longer datagram is cut here and still recognised.
constexpr qsizetype kReceiveBuffer = 1024;
} // namespace

TftpSession::TftpSession(Setup setup)
    : setup_(std::move(setup))
{
    blockCount_ = setup_.data.size() / setup_.blockSize + 1;
    current_ = setup_.acknowledgedOptions.empty() ? 1 : 0;
    receive_.resize(kReceiveBuffer);
}

TftpSession::~TftpSession() = default;

bool TftpSession::Open(TDateTime now)
{
    QString error;
    if (!socket_.Open(setup_.local, setup_.peer, setup_.peerPort, error)) {
        fail(error);
        return false;
    }
    sendCurrent(now);
    return true;
}

void TftpSession::sendCurrent(TDateTime now)
{
    if (current_ == 0) {
        packet_ = OackPacket(setup_.acknowledgedOptions);
        payload_ = {};
    } else {
        const qint64 offset = (current_ - 1) * setup_.blockSize;
        const qint64 length = std::min<qint64>(setup_.blockSize, setup_.data.size() - offset);
        SetDataHeader(packet_, quint16(current_ & 0xFFFF)); // into the buffer before: no allocation per block
        payload_ = QByteArrayView(setup_.data).sliced(offset, length);
    }
    triesLeft_ = setup_.retries;
    deadline_ = now + setup_.timeoutMs * kMillisecond;
    socket_.SendToPeer(packet_, payload_); // a lost one is sent again
}

TftpSession::State TftpSession::ReadPending(TDateTime now)
{
    // One datagram per notification: the socket notifies again while more are waiting, and
    // the usual case, one acknowledgement, costs one read and no look ahead.
    if (state_ != State::Running)
        return state_;
    bool fromPeer = false;
    const qint64 n = socket_.Receive(receive_.data(), receive_.size(), fromPeer);
    if (n >= 0)
        handle(receive_.constData(), n, fromPeer, now);
    return state_;
}

void TftpSession::handle(const char *datagram, qint64 size, bool fromPeer, TDateTime now)
{
    if (!fromPeer) {
        // Another transfer's packet: its sender is told, this transfer goes on.
        socket_.AnswerSender(ErrorPacket(ErrUnknownTid, "Unknown transfer ID"));
        return;
    }
    const ClientPacket p = ParseClientPacket(QByteArrayView(datagram, size));
    if (p.kind == ClientPacket::Error) {
        fail(QStringLiteral("Abbruch durch den Empfänger (TFTP-Fehler %1)").arg(p.number));
        return;
    }
    if (p.kind != ClientPacket::Ack || p.number != quint16(current_ & 0xFFFF))
        return; // a repeated or stray acknowledgement, or something that does not belong here
    if (current_ == blockCount_) {
        state_ = State::Done;
        return;
    }
    ++current_;
    sendCurrent(now);
}

TftpSession::State TftpSession::Tick(TDateTime now)
{
    if (state_ != State::Running || now < deadline_)
        return state_;
    if (triesLeft_ <= 0) {
        socket_.SendToPeer(ErrorPacket(ErrNotDefined, "Timeout"));
        fail(QStringLiteral("Zeitüberschreitung"));
        return state_;
    }
    --triesLeft_;
    deadline_ = now + setup_.timeoutMs * kMillisecond;
    socket_.SendToPeer(packet_, payload_);
    return state_;
}

void TftpSession::fail(const QString &why)
{
    state_ = State::Failed;
    failure_ = why;
}

} // namespace kt350::tftp
