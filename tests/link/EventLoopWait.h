#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace kt350::test {

// Runs a real (blocking) event loop until the condition holds or the generous deadline
// passes; the condition is looked at every few milliseconds.
inline bool WaitFor(const std::function<bool()> &condition, int deadlineMs = 10000)
{
    if (condition())
        return true;
    QDeadlineTimer deadline(deadlineMs);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec();
    return condition();
}

} // namespace kt350::test
