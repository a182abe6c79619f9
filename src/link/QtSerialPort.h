#pragma once

#include "link/SerialPort.h"

#include <QSerialPort>

#include <memory>

namespace kt350 {

// The device path that a port name stands for: "COMn" opens /dev/ttyS(n-1); a device path
// (/dev/ttyUSB0, /dev/pts/5) or a bare device name (ttyUSB0) is used as it is.
QString DevicePathForPortName(const QString &name);

// A real serial port (or pseudo-terminal) through Qt Serial Port.
// A device that fails while open (unplugged adapter, hung-up line, failed write) is released
// at once and announced through the failed handler; it still counts as open until the
// transport closes it, and every write meanwhile fails with the device's error text.
// Error texts are the operator's German messages (PortErrorText).
class QtSerialPort final : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    void setLineSettings(const LineSettings &settings) override;
    LineSettings lineSettings() const override { return settings_; }
    bool open(const QString &name, QString &error) override;
    bool close(QString &error) override;
    bool isOpen() const override;
    qint64 write(const QByteArray &bytes, QString &error) override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxBytes) override;
    bool clear() override;
    void takePendingInput() override;

    // The device failed since it was opened; writes fail until the next close or open.
    bool hasFault() const { return faulted_; }

private:
    bool applySettings();
    void onError(QSerialPort::SerialPortError error);
    void releaseFaultyDevice();
    QString errorText(QSerialPort::SerialPortError error) const;

    std::unique_ptr<QSerialPort> port_;
    LineSettings settings_;
    QString name_; // as the settings give it
    bool faulted_ = false;
    bool quiet_ = false; // received bytes are taken without announcing them
    QString faultText_;
};

// The port the transport uses: on every open it picks the implementation by the name -
// a name registered in the PortRegistry (e.g. "SIM") creates that one, any other name the
// real serial port.
class SelectingSerialPort final : public SerialPort {
public:
    explicit SelectingSerialPort(const PortRegistry &registry);

    void setLineSettings(const LineSettings &settings) override;
    LineSettings lineSettings() const override { return settings_; }
    bool open(const QString &name, QString &error) override;
    bool close(QString &error) override;
    bool isOpen() const override;
    qint64 write(const QByteArray &bytes, QString &error) override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxBytes) override;
    bool clear() override;

    void takePendingInput() override;

    // The implementation behind the last open (null before the first one).
    SerialPort *current() const { return current_.get(); }

private:
    const PortRegistry &registry_;
    std::unique_ptr<SerialPort> current_;
    QString currentKind_; // registered name in upper case, or empty for the real port
    LineSettings settings_;
};

} // namespace kt350
