#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace kt350 {

// Line parameters of a serial port.
struct LineSettings {
    int baudRate = 9600;
    char parity = 'N'; // 'N', 'E' or 'O'
    int dataBits = 8;
    int stopBits = 1;
};

// The one serial port to the instrument, as the transport sees it. Implementations: the
// Qt serial port, the built-in simulated instrument ("SIM") and the test fake.
// Errors are returned as texts, never thrown.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual void setLineSettings(const LineSettings &settings) = 0;
    virtual LineSettings lineSettings() const = 0;

    // Opens the named port; false with a text in `error` when that fails.
    virtual bool open(const QString &name, QString &error) = 0;
    // Closes the port; false with a text in `error` when that fails.
    virtual bool close(QString &error) = 0;
    virtual bool isOpen() const = 0;

    // Writes all bytes; returns the count written, or -1 with a text in `error`.
    virtual qint64 write(const QByteArray &bytes, QString &error) = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;
    // Discards the input and output buffers.
    virtual bool clear() = 0;
    // Takes the bytes the system has already received for the port but not yet announced (the
    // event loop has not got to them) into bytesAvailable(), without announcing them.
    virtual void takePendingInput() {}

    // Called (on the user-interface thread) when received bytes are waiting.
    void setBytesArrivedHandler(std::function<void()> handler) { bytesArrived_ = std::move(handler); }
    // Called (on the user-interface thread, never from inside the port's own notification) when
    // an open device failed for good - unplugged adapter, hung-up terminal - with its message.
    void setFailedHandler(std::function<void(const QString &error)> handler) { failed_ = std::move(handler); }

protected:
    void notifyBytesArrived()
    {
        if (bytesArrived_)
            bytesArrived_();
    }
    void notifyFailed(const QString &error)
    {
        if (failed_)
            failed_(error);
    }

private:
    std::function<void()> bytesArrived_;
    std::function<void(const QString &)> failed_;
};

// Ports that are not real devices but are chosen by a reserved name (e.g. "SIM").
// The program registers them at start; an unregistered name is opened as a real port.
class PortRegistry {
public:
    using Factory = std::function<std::unique_ptr<SerialPort>()>;

    void add(const QString &name, Factory factory) { factories_[name.toUpper()] = std::move(factory); }
    bool contains(const QString &name) const { return factories_.count(name.trimmed().toUpper()) != 0; }
    std::unique_ptr<SerialPort> create(const QString &name) const
    {
        const auto it = factories_.find(name.trimmed().toUpper());
        return it == factories_.end() ? nullptr : it->second();
    }

private:
    std::map<QString, Factory> factories_;
};

} // namespace kt350
