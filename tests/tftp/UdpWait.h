#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

namespace kt350::test {

// Runs the event loop until `done` holds or a generous deadline passes.
inline bool RunUntil(const std::function<bool()> &done, int deadlineMs = 10000)
{
    if (done())
        return true;
    QTimer heartbeat; // wakes the waiting loop now and then to look at the deadline
    heartbeat.start(20);
    const QDeadlineTimer deadline(deadlineMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// The next datagram at `socket`, or an invalid one when none comes in a generous time.
inline QNetworkDatagram NextDatagram(QUdpSocket &socket)
{
    RunUntil([&socket] { return socket.hasPendingDatagrams(); });
    return socket.hasPendingDatagrams() ? socket.receiveDatagram() : QNetworkDatagram();
}

} // namespace kt350::test
