#pragma once

#include "core/Clock.h"
#include "tftp/TftpPacket.h"
#include "tftp/TransferSocket.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace kt350::tftp {

// One read transfer from its own socket (its own port, the server's transfer id): sends the
// file block by block in lock-step with the client's acknowledgements. Only an acknowledgement
// of the block in flight moves it on; a repeated one is not answered (a duplicate DATA for every
// duplicate ACK would double the traffic with every loss). Silence is answered by sending the
// last packet again when its time runs out, `retries` times, then the transfer fails. The time
// comes from the caller (`now`), so the deadlines follow whatever clock the owner uses.
class TftpSession {
public:
    struct Setup {
        QHostAddress local; // address to send from (the one the request came to)
        QHostAddress peer;
        quint16 peerPort = 0;
        QByteArray data; // the whole file as sent (netascii already converted)
        int blockSize = kDefaultBlockSize;
        int timeoutMs = 1000;
        int retries = 5;
        std::vector<std::pair<QByteArray, QByteArray>> acknowledgedOptions; // empty: no OACK
    };
    enum class State { Running, Done, Failed };

    explicit TftpSession(Setup setup);
    ~TftpSession();
    TftpSession(const TftpSession &) = delete;
    TftpSession &operator=(const TftpSession &) = delete;

    // Binds the transfer's socket and sends the first packet (OACK or block 1). False, with
    // the reason in failure(), when no socket could be had.
    bool Open(TDateTime now);
    // Reads one datagram that arrived on the transfer's socket.
    State ReadPending(TDateTime now);
    // Sends the last packet again when its time ran out, or gives up.
    State Tick(TDateTime now);

    // `handler` runs whenever a datagram waits on the transfer's socket; it may end the session.
    void OnReadable(std::function<void()> handler) { socket_.OnReadable(std::move(handler)); }
    State state() const { return state_; }
    const QString &failure() const { return failure_; }
    const QHostAddress &peer() const { return setup_.peer; }
    quint16 peerPort() const { return setup_.peerPort; }
    qint64 size() const { return setup_.data.size(); }
    TDateTime deadline() const { return deadline_; }

private:
    void handle(const char *datagram, qint64 size, bool fromPeer, TDateTime now);
    void sendCurrent(TDateTime now);
    void fail(const QString &why);

    Setup setup_;
    TransferSocket socket_;
    qint64 blockCount_ = 0; // blocks of the file, the last one shorter than the block size
    qint64 current_ = 0;    // the block in flight (0: the OACK)
    int triesLeft_ = 0;
    TDateTime deadline_ = 0;
    State state_ = State::Running;
    QString failure_;
    QByteArray packet_;       // the packet in flight: an OACK, or the header of a DATA packet
    QByteArrayView payload_;  // the DATA packet's block, where it lies in `data`
    QByteArray receive_;  // buffer for the client's datagrams
};

} // namespace kt350::tftp
