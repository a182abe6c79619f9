#pragma once

#include <QByteArrayView>
#include <QHostAddress>
#include <QString>

#include <functional>
#include <memory>

#include <sys/socket.h>

class QSocketNotifier;

namespace kt350::tftp {

// The UDP socket of one transfer, bound to a port of its own and talking to one peer. A
// transfer sends and receives one datagram at a time in lock step, so the cost per datagram is
// what limits its speed: here each datagram is one system call and the sender is compared as
// the kernel gives it, without an address object per datagram.
class TransferSocket {
public:
    TransferSocket() = default;
    ~TransferSocket();
    TransferSocket(const TransferSocket &) = delete;
    TransferSocket &operator=(const TransferSocket &) = delete;

    // Binds to `local` on a free port. False, with the reason in `error`, when the socket cannot
    // be had or the peer's address does not fit the local one.
    bool Open(const QHostAddress &local, const QHostAddress &peer, quint16 peerPort, QString &error);
    quint16 localPort() const;
    // `handler` runs whenever a datagram waits; it may destroy this socket.
    void OnReadable(std::function<void()> handler);

    // Reads one waiting datagram into `buffer` (a longer one is cut). -1 when none waits.
    // `fromPeer` tells whether it came from the transfer's peer.
    qint64 Receive(char *buffer, qint64 size, bool &fromPeer);
    // Sends `head` and `tail` as one datagram. A lost datagram is sent again by the transfer,
    // so a failed send is not reported.
    void SendToPeer(QByteArrayView head, QByteArrayView tail = {});
    // Answers the sender of the datagram received last.
    void AnswerSender(QByteArrayView datagram);

private:
    int fd_ = -1;
    sockaddr_storage peer_{};
    socklen_t peerLength_ = 0;
    sockaddr_storage sender_{};
    socklen_t senderLength_ = 0;
    QSocketNotifier *notifier_ = nullptr; // deleted later: it may be the one being handled
    std::function<void()> readable_;
};

} // namespace kt350::tftp
