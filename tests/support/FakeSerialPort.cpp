/*
 * Plays a serial port from plain fields: open records every name tried and fails on request, write
 * records bytes only while open, and fed bytes wait in incoming_ until read.
 */
#include "support/FakeSerialPort.h"

namespace kt350 {

bool FakeSerialPort::open(const QString &name, QString &error)
{
    // Recorded even when the open fails.
    openedNames << name;
    if (failOpen) {
        error = openError;
        return false;
    }
    open_ = true;
    return true;
}

bool FakeSerialPort::close(QString &error)
{
    if (failClose) {
        error = QStringLiteral("Port kann nicht geschlossen werden");
        return false;
    }
    open_ = false;
    return true;
}

qint64 FakeSerialPort::write(const QByteArray &bytes, QString &error)
{
    if (!open_ || failWrite) {
        error = QStringLiteral("Schreibfehler");
        return -1;
    }
    writes.push_back(bytes);
    return bytes.size();
}

QByteArray FakeSerialPort::read(qint64 maxBytes)
{
    // At most maxBytes from the front; the rest waits for the next read.
    const QByteArray out = incoming_.left(maxBytes);
    incoming_.remove(0, out.size());
    return out;
}

bool FakeSerialPort::clear()
{
    ++clears;
    incoming_.clear();
    return true;
}

void FakeSerialPort::feed(const QByteArray &bytes)
{
    incoming_ += bytes;
    notifyBytesArrived();
}

} // namespace kt350
