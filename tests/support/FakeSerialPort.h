#pragma once

#include "link/SerialPort.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kt350 {

// A serial port for tests: records what is written and opened, delivers bytes that the test
// feeds in, and fails on request.
class FakeSerialPort final : public SerialPort {
public:
    void setLineSettings(const LineSettings &settings) override { settings_ = settings; }
    LineSettings lineSettings() const override { return settings_; }
    bool open(const QString &name, QString &error) override;
    bool close(QString &error) override;
    bool isOpen() const override { return open_; }
    qint64 write(const QByteArray &bytes, QString &error) override;
    qint64 bytesAvailable() const override { return incoming_.size(); }
    QByteArray read(qint64 maxBytes) override;
    bool clear() override;

    // Bytes from the instrument: queued and announced like a real port does.
    void feed(const QByteArray &bytes);
    // Queued without the announcement (delivered with the next feed or Receive call).
    void queueSilently(const QByteArray &bytes) { incoming_ += bytes; }
    // The device fails while open (unplugged adapter): announced like the real port does.
    void failDevice(const QString &error) { notifyFailed(error); }

    bool failOpen = false;
    QString openError = QStringLiteral("Port nicht vorhanden");
    bool failWrite = false;
    bool failClose = false;

    QStringList openedNames;
    std::vector<QByteArray> writes;
    int clears = 0;

private:
    LineSettings settings_;
    bool open_ = false;
    QByteArray incoming_;
};

} // namespace kt350
