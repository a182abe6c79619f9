#pragma once

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace kt350::testing {

// Runs the event loop until the condition holds (looked at every 5 ms) or `limitMs` passed, and
// says whether it holds. Unlike QTest::qWaitFor it does not sleep between its turns, so the
// device link runs at its own pace.
inline bool RunUntil(const std::function<bool()> &condition, int limitMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (!condition())
        loop.exec();
    return condition();
}

} // namespace kt350::testing
