#include "link/LinkDriver.h"

#include "core/ProgramState.h"
#include "link/OrderDispatcher.h"
#include "link/SerialTransport.h"

#include <QAbstractEventDispatcher>

namespace kt350 {

LinkDriver::LinkDriver(SerialTransport &transport, OrderDispatcher &dispatcher, QObject *parent)
    : QObject(parent), transport_(transport), dispatcher_(dispatcher)
{
    dispatchTimer_.setSingleShot(true);
    dispatchTimer_.setTimerType(Qt::PreciseTimer);
    connect(&dispatchTimer_, &QTimer::timeout, this, [this] { runDispatcher(); });

    rxTimer_.setInterval(SerialTransport::kRxTickMs);
    rxTimer_.setTimerType(Qt::PreciseTimer);
    connect(&rxTimer_, &QTimer::timeout, this, [this] { onRxTick(); });

    transport_.setReceiveObserver([this](bool) { onReceived(); });
    // A failed device takes the link down at once, also while the queue is empty.
    transport_.setPortLostObserver([this] {
        if (enabled_ && !dispatcher_.isTicking())
            dispatchTimer_.start(0);
    });

    // Every order added to the queue wakes the driver; any other work that is left (a line
    // taken outside a pass) is seen before the loop sleeps.
    dispatcher_.state().OrderAdded = [this] { wake(); };
    if (QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance(thread()))
        connect(events, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (enabled_ && dispatcherSleeping() && !dispatcher_.isTicking() && dispatcher_.hasWork())
                schedule();
        });
}

LinkDriver::~LinkDriver()
{
    dispatcher_.state().OrderAdded = nullptr;
    transport_.setReceiveObserver({});
    transport_.setPortLostObserver({});
}

void LinkDriver::setEnabled(bool on)
{
    enabled_ = on;
    if (on)
        schedule();
    else
        dispatchTimer_.stop();
}

void LinkDriver::wake()
{
    if (enabled_ && !dispatcher_.isTicking())
        schedule();
}

void LinkDriver::schedule()
{
    const int delay = dispatcher_.nextWakeDelayMs();
    if (delay < 0)
        dispatchTimer_.stop();
    else
        dispatchTimer_.start(delay);
}

void LinkDriver::runDispatcher()
{
    if (!enabled_)
        return;
    // A pass that is already running (a handler's modal dialog) reschedules when it ends.
    if (!dispatcher_.tick())
        return;
    ++passes_;
    if (enabled_)
        schedule();
}

void LinkDriver::onReceived()
{
    if (transport_.hasPartialLine() && !rxTimer_.isActive())
        rxTimer_.start();
    // The pass runs at the next turn of the event loop, not inside the port's receive signal:
    // the port does not signal again while that runs, so a reply handler's modal dialog would
    // leave every further byte unread until it closed.
    if (enabled_ && transport_.hasUnreadLine() && !dispatcher_.isTicking())
        dispatchTimer_.start(0);
}

void LinkDriver::onRxTick()
{
    ++rxTicks_;
    transport_.TickRxTimeout();
    if (!transport_.hasPartialLine())
        rxTimer_.stop();
}

} // namespace kt350
