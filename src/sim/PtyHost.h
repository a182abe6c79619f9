#pragma once

#include "core/Clock.h"
#include "sim/SimInstrument.h"
#include "sim/TftpClient.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace kt350::sim {

// Serves the simulated instrument on a pseudo-terminal: whatever a program writes to the
// terminal's device (slave side) reaches the instrument, and its replies come back there.
// The host keeps the slave side open itself, in raw mode, so the terminal survives clients
// that come and go.
class PtyHost final : public QObject {
    Q_OBJECT
public:
    PtyHost(std::shared_ptr<SimInstrument> instrument, std::shared_ptr<const Clock> clock, QObject *parent = nullptr);
    ~PtyHost() override;

    // Creates the pseudo-terminal; false with a text when that fails.
    bool open(QString &error);
    // Device path of the slave side, e.g. "/dev/pts/5".
    QString slavePath() const { return slavePath_; }

private:
    void onReadable();
    void pump();
    void flushWrite();

    std::shared_ptr<SimInstrument> instrument_;
    std::shared_ptr<const Clock> clock_;
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer delivery_;
    QTimer tick_;
    QByteArray unwritten_;
    TftpClient tftp_;
};

} // namespace kt350::sim
