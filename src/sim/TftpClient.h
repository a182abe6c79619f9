#pragma once

#include "sim/Upgrade.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

namespace kt350::sim {

// The instrument's side of a firmware fetch: one TFTP read request (RFC 1350, octet mode)
// and the transfer that follows, with retransmission on silence. Runs on the event loop.
class TftpClient final : public QObject {
    Q_OBJECT
public:
    explicit TftpClient(QObject *parent = nullptr);

    // Starts fetching; a fetch already running is abandoned.
    void start(const UpgradeRequest &request);
    bool busy() const { return busy_; }

    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    void setMaxRetries(int n) { maxRetries_ = n; }

    static constexpr int kBlockSize = 512;
    static constexpr qsizetype kMaxImage = 16 * 1024 * 1024;

signals:
    // ok: image holds the whole file; otherwise error tells why.
    void finished(bool ok, const QByteArray &image, const QString &error);

private:
    void onReadyRead();
    void onTimeout();
    void handleDatagram(const QByteArray &d, const QHostAddress &from, quint16 port);
    void sendPacket(const QByteArray &packet);
    void finish(bool ok, const QString &error);

    QUdpSocket socket_;
    QTimer timer_;
    QHostAddress server_;
    quint16 serverPort_ = 69;
    quint16 peerPort_ = 0; // the server's transfer port, once known
    quint16 expectedBlock_ = 1;
    QByteArray image_;
    QByteArray lastPacket_;
    int retries_ = 0;
    int timeoutMs_ = 1000;
    int maxRetries_ = 5;
    bool busy_ = false;
    bool breakOff_ = false;
};

} // namespace kt350::sim
