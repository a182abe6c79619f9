/*
 * Presents a simulated instrument behind the serial-port interface, with all replies delivered
 * from the event loop and never inside write(). write() hands the bytes to the instrument at the
 * clock's current time and arms a zero-delay delivery. pump() then lets the instrument catch up to
 * now, moves its due output into the receive buffer and re-arms the single-shot timer for the next
 * output time. A 50 ms repeating tick runs only while the port is open and the options allow
 * spontaneous output. An upgrade request raised by a telegram is started on the port's TFTP
 * client, and the fetch result is fed back to the model.
 */
#include "sim/SimulatedPort.h"

#include <algorithm>

namespace kt350::sim {

SimulatedPort::SimulatedPort(std::shared_ptr<SimInstrument> instrument, std::shared_ptr<const Clock> clock,
                             QObject *parent)
    : QObject(parent), instrument_(std::move(instrument)), clock_(std::move(clock))
{
    // Single-shot, so each arming covers exactly one pending output time; write() and
    // scheduleDelivery() re-arm it.
    delivery_.setSingleShot(true);
    connect(&delivery_, &QTimer::timeout, this, &SimulatedPort::pump);
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &SimulatedPort::pump);
    // Once the fetch ends, the model gets the outcome stamped with the current time. pump() then
    // delivers at once whatever the instrument now wants to say, rather than waiting for the next
    // timer.
    connect(&tftp_, &TftpClient::finished, this, [this](bool ok, const QByteArray &image, const QString &error) {
        instrument_->model().finishUpgrade(ok, image, error, clock_->now());
        pump();
    });
}

SimulatedPort::~SimulatedPort() = default;

bool SimulatedPort::open(const QString &, QString &error)
{
    // A second open fails without changing anything. A successful open empties the buffer, so
    // nothing left from an earlier session can be read.
    if (open_) {
        error = QStringLiteral("Der simulierte Port ist bereits geöffnet");
        return false;
    }
    open_ = true;
    received_.clear();
    // Spontaneous lines (periodic text messages, announced state changes) need a tick.
    // Without them the instrument says nothing on its own: it catches up with the time
    // whenever it is asked, so the port sleeps until a telegram arrives.
    const SimOptions &o = instrument_->options();
    if (o.messageEverySeconds > 0 || o.announceStateChanges)
        tick_.start(kTickMs);
    return true;
}

bool SimulatedPort::close(QString &)
{
    // Closing always succeeds, even on a closed port. Both timers stop, and pump() also checks
    // open_, so no bytes arrive after this.
    open_ = false;
    tick_.stop();
    delivery_.stop();
    received_.clear();
    return true;
}

qint64 SimulatedPort::write(const QByteArray &bytes, QString &error)
{
    if (!open_) {
        error = QStringLiteral("Der simulierte Port ist nicht geöffnet");
        return -1;
    }
    instrument_->receive(bytes, clock_->now());
    // Checked right after receive(), so an upgrade telegram starts its fetch within the same
    // write.
    startPendingUpgrade();
    delivery_.start(0); // never inside write(): from the event loop, as a real port
    return bytes.size();
}

QByteArray SimulatedPort::read(qint64 maxBytes)
{
    // Returns at most maxBytes and drops them from the buffer: with 10 bytes buffered, read(4)
    // returns the first 4 and leaves 6. An empty buffer gives an empty array.
    const QByteArray out = received_.left(maxBytes);
    received_.remove(0, out.size());
    return out;
}

bool SimulatedPort::clear()
{
    // Drops both the bytes already delivered and the output the instrument still holds back.
    received_.clear();
    instrument_->clearOutput();
    return true;
}

void SimulatedPort::startPendingUpgrade()
{
    if (const auto request = instrument_->model().takeUpgradeRequest())
        tftp_.start(*request);
}

void SimulatedPort::pump()
{
    if (!open_)
        return;
    const TDateTime now = clock_->now();
    instrument_->tick(now);
    const QByteArray out = instrument_->takeOutput(now);
    if (!out.isEmpty()) {
        received_ += out;
        notifyBytesArrived();
    }
    // Rescheduled on every pump, so paced output keeps flowing without further writes.
    scheduleDelivery();
}

void SimulatedPort::scheduleDelivery()
{
    const auto due = instrument_->nextOutputTime();
    // With nothing pending the timer stays idle; the next write, or the tick if it runs, resumes
    // delivery.
    if (!due || !open_)
        return;
    const qint64 ms = MillisecondsBetween(clock_->now(), *due);
    // The delay is bounded to 1..kTickMs before the int conversion. Output due in 3 ms waits 3 ms;
    // due in 400 ms it waits 50 ms, and that pump recomputes the delay; overdue output waits 1 ms.
    delivery_.start(int(std::clamp<qint64>(ms, 1, kTickMs)));
}

std::shared_ptr<SimInstrument> RegisterSimulatedPort(PortRegistry &registry, const SimOptions &options,
                                                     const Clock *clock)
{
    std::shared_ptr<const Clock> shared;
    // A caller's clock gets a no-op deleter, so the shared pointer never deletes what the caller
    // owns.
    if (clock)
        shared = std::shared_ptr<const Clock>(clock, [](const Clock *) {});
    else
        shared = std::make_shared<SystemClock>();
    auto instrument = std::make_shared<SimInstrument>(options, shared->now());
    // The factory captures instrument and clock by shared pointer. Every port made for "SIM"
    // therefore drives the same instrument, and both objects live as long as the factory does.
    registry.add(QStringLiteral("SIM"), [instrument, shared]() -> std::unique_ptr<SerialPort> {
        return std::make_unique<SimulatedPort>(instrument, shared);
    });
    return instrument;
}

} // namespace kt350::sim
