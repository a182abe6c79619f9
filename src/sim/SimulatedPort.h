#pragma once

#include "core/Clock.h"
#include "link/SerialPort.h"
#include "sim/SimInstrument.h"
#include "sim/TftpClient.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace kt350::sim {

// The port "SIM": the simulated instrument behind the serial-port interface, in the same
// process. Replies never arrive inside write(); they are delivered later from the event
// loop, honouring the reply delay and line-rate pacing of the options, as a real port
// delivers them. A firmware fetch the instrument starts runs on this port's TFTP client.
class SimulatedPort final : public QObject, public SerialPort {
    Q_OBJECT
public:
    SimulatedPort(std::shared_ptr<SimInstrument> instrument, std::shared_ptr<const Clock> clock,
                  QObject *parent = nullptr);
    ~SimulatedPort() override;

    void setLineSettings(const LineSettings &settings) override { settings_ = settings; }
    LineSettings lineSettings() const override { return settings_; }
    bool open(const QString &name, QString &error) override;
    bool close(QString &error) override;
    bool isOpen() const override { return open_; }
    qint64 write(const QByteArray &bytes, QString &error) override;
    qint64 bytesAvailable() const override { return received_.size(); }
    QByteArray read(qint64 maxBytes) override;
    bool clear() override;

    SimInstrument &instrument() { return *instrument_; }
    TftpClient &tftpClient() { return tftp_; }

    // Period of the instrument's own clock tick while the port is open and the instrument
    // may speak on its own.
    static constexpr int kTickMs = 50;

private:
    void pump();
    void scheduleDelivery();
    void startPendingUpgrade();

    std::shared_ptr<SimInstrument> instrument_;
    std::shared_ptr<const Clock> clock_;
    LineSettings settings_;
    bool open_ = false;
    QByteArray received_;
    QTimer delivery_;
    QTimer tick_;
    TftpClient tftp_;
};

// Registers the port name "SIM" with a simulated instrument built from the options. All
// ports the registry makes for that name share this one instrument, so it keeps its state
// when the program closes and reopens the port. The instrument's time comes from `clock`
// (the system clock when none is given; a given clock must outlive the registry).
std::shared_ptr<SimInstrument> RegisterSimulatedPort(PortRegistry &registry, const SimOptions &options,
                                                     const Clock *clock = nullptr);

} // namespace kt350::sim
