#pragma once

#include "core/Clock.h"
#include "tftp/TftpSession.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QUdpSocket;

namespace kt350::tftp {

// Owner of the listening socket, which may be the sender of the signal being handled when it
// goes: it is silenced and closed at once and deleted when the event loop comes back.
struct SocketDeleter {
    void operator()(QUdpSocket *socket) const;
};
using SocketPtr = std::unique_ptr<QUdpSocket, SocketDeleter>;

struct TftpServerConfig {
    int maxTransfers = 8;
    int timeoutMs = 1000; // unless the client asks for another timeout
    int retries = 5;      // sendings again of one packet before the transfer fails
    qint64 maxFileSize = 64 * 1024 * 1024;
};

// A read-only TFTP server: answers read requests for the files of one directory (see
// TftpFiles.h), each transfer from a socket of its own, at most `maxTransfers` at a time.
// Everything happens on the thread that owns it: the datagrams arrive through its event loop,
// and Tick(), which the owner calls regularly while Busy(), sends again what was not
// acknowledged in time. Events are reported through the callbacks, on that same thread.
class TftpServer {
public:
    using Config = TftpServerConfig;

    // One request and what became of it.
    struct Transfer {
        QString path;    // the directory and the requested name, as the operator reads them
        QHostAddress peer;
        quint16 peerPort = 0;
        qint64 size = 0; // bytes sent in all
        TDateTime start = 0;
        TDateTime end = 0;
        QString reason;  // why it was refused or failed
    };

    struct Events {
        std::function<void(const Transfer &)> granted;
        std::function<void(const Transfer &)> refused;
        std::function<void(const Transfer &)> done;
        std::function<void(const Transfer &)> failed;
    };

    // `directory` is asked at every request, so that a changed setting applies at once.
    TftpServer(const Clock &clock, std::function<QString()> directory, Events events, Config config = Config());
    ~TftpServer();
    TftpServer(const TftpServer &) = delete;
    TftpServer &operator=(const TftpServer &) = delete;

    // Listens on `address`:`port` (port 0: any free port). False when that is impossible;
    // error() and errorText() then say why.
    bool Start(const QHostAddress &address, quint16 port);
    // Stops listening; transfers still running end as failed.
    void Stop();
    bool IsActive() const { return listener_ != nullptr; }
    quint16 port() const;
    QAbstractSocket::SocketError error() const { return error_; }
    const QString &errorText() const { return errorText_; }

    // Sends again what was not acknowledged in time; ends transfers that stay silent.
    void Tick();
    // Transfers are running (and need Tick()).
    bool Busy() const { return !sessions_.empty(); }
    int transfers() const { return int(sessions_.size()); }

private:
    struct Running {
        std::unique_ptr<TftpSession> session;
        Transfer transfer;
    };

    void readRequests();
    void handleRequest(const QByteArray &datagram, const QHostAddress &from, quint16 port, const QHostAddress &to);
    void refuse(Transfer transfer, ErrorCode code, const QByteArray &message);
    void sessionReadable(const TftpSession *session);
    // Takes the ended transfer at `index` out and reports it.
    void finish(size_t index, TftpSession::State state);

    const Clock &clock_;
    std::function<QString()> directory_;
    Events events_;
    Config config_;
    QHostAddress address_;
    SocketPtr listener_;
    std::vector<Running> sessions_;
    QAbstractSocket::SocketError error_ = QAbstractSocket::UnknownSocketError;
    QString errorText_;
};

} // namespace kt350::tftp
