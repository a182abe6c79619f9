#pragma once

#include "core/Clock.h"
#include "tftp/TftpServer.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QString>

namespace kt350 {

struct TPara;
class SysMessageLog;

// The program's firmware server: the TFTP server over the firmware directory `PUpdatePath`,
// switched by the setting `PTFTP`, its events turned into the operator's messages. The
// firmware-upgrade procedure reads `TransferStart` and `TransferDone`.
class UpgradeServer {
public:
    static constexpr quint16 kDefaultPort = 69;

    UpgradeServer(const Clock &clock, const TPara &para, SysMessageLog &messages);

    // Where the server listens when switched on: all IPv4 interfaces, port 69 unless the
    // program was told another one (tests and benchmarks use a high port).
    void setPort(quint16 port) { port_ = port; }
    void setAddress(const QHostAddress &address) { address_ = address; }
    quint16 port() const { return server_.IsActive() ? server_.port() : port_; }

    // Switching by the program settings: on when `on` and not yet running (a failure is an
    // alarm with the reason in plain words), off when running and not `on`, each reported.
    void ApplySetting(bool on);
    // Switches the server on without a report; false when it could not listen (see
    // BindFailureHint()).
    bool Activate();
    void Deactivate();
    bool IsActive() const { return server_.IsActive(); }

    // Retransmissions; called by the program's tick, which runs every tick while Busy().
    void Tick() { server_.Tick(); }
    bool Busy() const { return server_.Busy(); }

    // Why the last switching on failed and how to allow it, in one line for the operator.
    QString BindFailureHint() const;

    // The last granted read request and whether a transfer was completed since the flag was
    // last cleared (by the upgrade procedure).
    TDateTime TransferStart = 0;
    bool TransferDone = false;

private:
    void granted(const tftp::TftpServer::Transfer &t);
    void done(const tftp::TftpServer::Transfer &t);

    const TPara &para_;
    SysMessageLog &messages_;
    QHostAddress address_{QHostAddress::AnyIPv4};
    quint16 port_ = kDefaultPort;
    tftp::TftpServer server_;
};

// The line that tells the operator why binding a UDP port failed and what to do.
QString TftpBindFailureHint(quint16 port, QAbstractSocket::SocketError error, const QString &errorText,
                            const QString &programFile);

// " 75.500 ": whole seconds (at least two digits), a point and the milliseconds, between blanks.
QString TransferTimeText(qint64 milliseconds);

} // namespace kt350
