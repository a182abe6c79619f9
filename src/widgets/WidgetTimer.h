#pragma once

#include <functional>
#include <memory>

namespace kt350 {

class WidgetTimer;
struct WidgetTimerState;

// One registration with the widget timer service. Removing the handle (or destroying it)
// removes the client; a handle that outlives its service does nothing.
class TimerClient {
public:
    TimerClient() = default;
    ~TimerClient();
    TimerClient(TimerClient &&other) noexcept;
    TimerClient &operator=(TimerClient &&other) noexcept;
    TimerClient(const TimerClient &) = delete;
    TimerClient &operator=(const TimerClient &) = delete;

    bool isValid() const;
    int id() const { return id_; }
    // Phase clients: switch the client on or off (an inactive client is never called).
    void setActive(bool active);
    // Interval clients: (re)start with an interval in ms; stop again.
    void setInterval(int ms);
    void stop();
    bool isActive() const;
    int phaseSlot() const;
    void reset();

private:
    friend class WidgetTimer;
    TimerClient(std::weak_ptr<WidgetTimerState> service, int id);
    std::weak_ptr<WidgetTimerState> service_;
    int id_ = 0;
};

// The shared 55 ms timer of the controls: LED blinking, LED flashing, auto-repeat.
//
// It owns no system timer: whoever drives it calls tick() every TickMs (WidgetTimerDriver in
// the program, the test by hand). The driver is told through the activity handler whether any
// client needs ticks at all, so the system timer can sleep while nothing blinks or repeats.
//
// Phase clients get a phase slot 0..6 round-robin and are called on every tick whose phase
// equals the slot (every 385 ms). Interval clients count down round(ms / 55.5) ticks (at least
// one) and are called each time the count reaches zero. A running callback is never re-entered.
class WidgetTimer {
public:
    using Callback = std::function<void()>;
    static constexpr int TickMs = 55;
    static constexpr int PhaseCount = 7;

    WidgetTimer();
    ~WidgetTimer();
    WidgetTimer(const WidgetTimer &) = delete;
    WidgetTimer &operator=(const WidgetTimer &) = delete;

    // owner is only recorded (for removeClientsOf); callbacks must not outlive it.
    TimerClient addPhaseClient(const void *owner, Callback callback, bool active = true);
    TimerClient addIntervalClient(const void *owner, Callback callback);
    void removeClientsOf(const void *owner);
    int clientCount() const;

    // One step of the service: run the due callbacks, then advance the phase.
    void tick();

    bool BlinkState() const;
    int phase() const;
    // True while at least one client needs ticks (an active phase client or a running interval).
    bool isActive() const;
    // Called with the new value whenever isActive() changes.
    void setActivityHandler(std::function<void(bool)> handler);

    // Number of ticks that an interval of ms milliseconds lasts.
    static int IntervalTicks(int ms);

private:
    std::shared_ptr<WidgetTimerState> state_;
};

} // namespace kt350
