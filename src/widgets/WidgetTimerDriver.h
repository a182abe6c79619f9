#pragma once

#include "widgets/WidgetTimer.h"

#include <QObject>
#include <QTimer>

namespace kt350 {

// Drives a WidgetTimer from a 55 ms QTimer. The QTimer runs only while the service has an
// active client and sleeps otherwise.
class WidgetTimerDriver : public QObject {
    Q_OBJECT
public:
    explicit WidgetTimerDriver(WidgetTimer &timer, QObject *parent = nullptr);
    ~WidgetTimerDriver() override;

    bool isRunning() const { return qtimer_.isActive(); }

private:
    WidgetTimer &timer_;
    QTimer qtimer_;
};

} // namespace kt350
