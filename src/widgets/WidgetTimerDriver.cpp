/*
 * Connects a WidgetTimer to a precise 55 ms QTimer whose running is switched by the service's
 * activity handler.
 */
#include "widgets/WidgetTimerDriver.h"

namespace kt350 {

WidgetTimerDriver::WidgetTimerDriver(WidgetTimer &timer, QObject *parent) : QObject(parent), timer_(timer)
{
    qtimer_.setInterval(WidgetTimer::TickMs);
    qtimer_.setTimerType(Qt::PreciseTimer);
    connect(&qtimer_, &QTimer::timeout, this, [this] { timer_.tick(); });
    timer_.setActivityHandler([this](bool active) {
        if (active)
            qtimer_.start();
        else
            qtimer_.stop();
    });
    // Setting the handler records the current activity without calling it, so an already active
    // service must be started here.
    if (timer_.isActive())
        qtimer_.start();
}

WidgetTimerDriver::~WidgetTimerDriver()
{
    // Clearing the handler first keeps the service from calling into this destroyed driver.
    timer_.setActivityHandler(nullptr);
    qtimer_.stop();
}

} // namespace kt350
