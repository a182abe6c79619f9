#pragma once

#include <QObject>
#include <QTimer>

namespace kt350 {

class SerialTransport;
class OrderDispatcher;

// Glue between the link's core classes and the event loop. Runs the dispatcher when work is
// due and sleeps while there is none: it is woken by a received line (the dispatcher then runs
// at the next turn of the event loop, outside the port's receive signal), by an order added
// anywhere (it sets the state's OrderAdded for as long as it lives, and also looks before the
// event loop waits) or by wake().
// While a partial line waits it runs the transport's 10 ms inter-character timeout.
class LinkDriver : public QObject {
public:
    LinkDriver(SerialTransport &transport, OrderDispatcher &dispatcher, QObject *parent = nullptr);
    ~LinkDriver() override;

    // The dispatcher timer of the main window: enabled after the settings are applied,
    // disabled while they are applied again and at shutdown.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Run the dispatcher soon (e.g. right after an order was added).
    void wake();

    bool dispatcherSleeping() const { return !dispatchTimer_.isActive(); }
    bool rxTimerActive() const { return rxTimer_.isActive(); }
    int dispatcherPasses() const { return passes_; }
    int rxTicks() const { return rxTicks_; }

private:
    void runDispatcher();
    void schedule();
    void onReceived();
    void onRxTick();

    SerialTransport &transport_;
    OrderDispatcher &dispatcher_;
    QTimer dispatchTimer_;
    QTimer rxTimer_;
    bool enabled_ = false;
    int passes_ = 0;
    int rxTicks_ = 0;
};

} // namespace kt350
