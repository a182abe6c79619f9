#pragma once

#include "core/Cp1252.h"
#include "link/SerialPort.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace kt350::fuzz {

// The bytes of one input as they come from the line or a file (no copy).
inline QByteArray Bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// A received reply as the dispatcher hands it over: the line's characters in code page 1252.
inline QString ReplyText(const std::uint8_t *data, std::size_t size)
{
    return FromCp1252(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
}

// A property every input must keep; a violation is a finding like a crash.
inline void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// A serial port that is always open and delivers what the target feeds.
class FuzzPort final : public SerialPort {
public:
    void setLineSettings(const LineSettings &s) override { settings_ = s; }
    LineSettings lineSettings() const override { return settings_; }
    bool open(const QString &, QString &) override { return open_ = true; }
    bool close(QString &) override
    {
        open_ = false;
        return true;
    }
    bool isOpen() const override { return open_; }
    qint64 write(const QByteArray &bytes, QString &) override { return bytes.size(); }
    qint64 bytesAvailable() const override { return incoming_.size(); }
    QByteArray read(qint64 maxBytes) override
    {
        const QByteArray part = incoming_.left(maxBytes);
        incoming_.remove(0, part.size());
        return part;
    }
    bool clear() override
    {
        incoming_.clear();
        return true;
    }
    void feed(const QByteArray &bytes)
    {
        incoming_ += bytes;
        notifyBytesArrived();
    }

private:
    LineSettings settings_;
    bool open_ = false;
    QByteArray incoming_;
};

} // namespace kt350::fuzz
