#include "widgets/WidgetTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kt350 {

namespace {

struct Client {
    int id = 0;
    const void *owner = nullptr;
    WidgetTimer::Callback callback;
    bool isPhase = false;
    bool active = false;
    bool running = false; // the callback is executing (re-entry guard)
    int slot = 0;         // phase clients
    int ticks = 1;        // interval clients: reload value
    int countdown = 0;    // interval clients: ticks left
};

} // namespace

struct WidgetTimerState {
    std::vector<std::shared_ptr<Client>> clients;
    int lastId = 0;
    int nextSlot = 0;
    int phase = 0;
    bool blink = false;
    bool lastActivity = false;
    std::function<void(bool)> activityHandler;

    std::shared_ptr<Client> find(int id) const
    {
        auto it = std::find_if(clients.begin(), clients.end(), [id](const auto &c) { return c->id == id; });
        return it == clients.end() ? nullptr : *it;
    }

    bool anyActive() const
    {
        return std::any_of(clients.begin(), clients.end(), [](const auto &c) { return c->active; });
    }

    // Tells the driver when the need for ticks changes. Waking up starts a fresh blink period,
    // so the first lit or dark phase of an LED that starts blinking lasts the full 385 ms.
    void updateActivity()
    {
        const bool now = anyActive();
        if (now == lastActivity)
            return;
        lastActivity = now;
        if (now)
            phase = 0;
        if (activityHandler)
            activityHandler(now);
    }

    void remove(int id)
    {
        std::erase_if(clients, [id](const auto &c) { return c->id == id; });
        updateActivity();
    }
};

namespace {

// Runs a callback under the re-entry guard; the shared pointer keeps the client (and the
// callback object) alive even if the callback removes its own registration.
void runGuarded(const std::shared_ptr<Client> &client)
{
    client->running = true;
    client->callback();
    client->running = false;
}

} // namespace

// --- TimerClient -------------------------------------------------------------------------

TimerClient::TimerClient(std::weak_ptr<WidgetTimerState> service, int id) : service_(std::move(service)), id_(id) {}

TimerClient::~TimerClient() { reset(); }

TimerClient::TimerClient(TimerClient &&other) noexcept : service_(std::move(other.service_)), id_(other.id_)
{
    other.id_ = 0;
}

TimerClient &TimerClient::operator=(TimerClient &&other) noexcept
{
    if (this != &other) {
        reset();
        service_ = std::move(other.service_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void TimerClient::reset()
{
    if (auto s = service_.lock())
        s->remove(id_);
    service_.reset();
    id_ = 0;
}

bool TimerClient::isValid() const
{
    auto s = service_.lock();
    return s && s->find(id_);
}

void TimerClient::setActive(bool active)
{
    auto s = service_.lock();
    if (!s)
        return;
    if (auto c = s->find(id_); c && c->isPhase) {
        c->active = active;
        s->updateActivity();
    }
}

void TimerClient::setInterval(int ms)
{
    auto s = service_.lock();
    if (!s)
        return;
    if (auto c = s->find(id_); c && !c->isPhase) {
        c->ticks = WidgetTimer::IntervalTicks(ms);
        c->countdown = c->ticks;
        c->active = true;
        s->updateActivity();
    }
}

void TimerClient::stop()
{
    auto s = service_.lock();
    if (!s)
        return;
    if (auto c = s->find(id_); c && !c->isPhase) {
        c->active = false;
        s->updateActivity();
    }
}

bool TimerClient::isActive() const
{
    auto s = service_.lock();
    if (!s)
        return false;
    auto c = s->find(id_);
    return c && c->active;
}

int TimerClient::phaseSlot() const
{
    auto s = service_.lock();
    if (!s)
        return -1;
    auto c = s->find(id_);
    return c && c->isPhase ? c->slot : -1;
}

// --- WidgetTimer -------------------------------------------------------------------------

WidgetTimer::WidgetTimer() : state_(std::make_shared<WidgetTimerState>()) {}

WidgetTimer::~WidgetTimer()
{
    state_->activityHandler = nullptr;
    state_->clients.clear();
}

TimerClient WidgetTimer::addPhaseClient(const void *owner, Callback callback, bool active)
{
    auto c = std::make_shared<Client>();
    c->id = ++state_->lastId;
    c->owner = owner;
    c->callback = std::move(callback);
    c->isPhase = true;
    c->active = active;
    c->slot = state_->nextSlot;
    state_->nextSlot = (state_->nextSlot + 1) % PhaseCount;
    state_->clients.push_back(c);
    state_->updateActivity();
    return TimerClient(state_, c->id);
}

TimerClient WidgetTimer::addIntervalClient(const void *owner, Callback callback)
{
    auto c = std::make_shared<Client>();
    c->id = ++state_->lastId;
    c->owner = owner;
    c->callback = std::move(callback);
    state_->clients.push_back(c);
    return TimerClient(state_, c->id);
}

void WidgetTimer::removeClientsOf(const void *owner)
{
    std::erase_if(state_->clients, [owner](const auto &c) { return c->owner == owner; });
    state_->updateActivity();
}

int WidgetTimer::clientCount() const { return static_cast<int>(state_->clients.size()); }

void WidgetTimer::tick()
{
    // Keep the state alive while callbacks run, and work on a snapshot: a callback may add,
    // remove or restart clients (its own included) or even pump events that tick again.
    std::shared_ptr<WidgetTimerState> s = state_;
    const int phaseNow = s->phase;
    const auto snapshot = s->clients;
    for (const auto &c : snapshot) {
        if (!c->active || !s->find(c->id))
            continue;
        if (c->isPhase) {
            if (c->slot == phaseNow && !c->running)
                runGuarded(c);
            continue;
        }
        if (c->countdown > 0)
            --c->countdown;
        if (c->countdown > 0 || c->running)
            continue; // a running callback is retried on the next tick
        c->countdown = c->ticks; // before the call, so the callback may set a new interval
        runGuarded(c);
    }
    if (++s->phase >= PhaseCount) {
        s->phase = 0;
        s->blink = !s->blink;
    }
}

bool WidgetTimer::BlinkState() const { return state_->blink; }
int WidgetTimer::phase() const { return state_->phase; }
bool WidgetTimer::isActive() const { return state_->anyActive(); }

void WidgetTimer::setActivityHandler(std::function<void(bool)> handler)
{
    state_->activityHandler = std::move(handler);
    state_->lastActivity = state_->anyActive();
}

int WidgetTimer::IntervalTicks(int ms)
{
    const auto ticks = static_cast<int>(std::nearbyint(static_cast<double>(ms) / 55.5));
    return std::max(1, ticks);
}


} // namespace kt350
