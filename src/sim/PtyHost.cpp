/*
 * Bridges a pseudo-terminal and the simulated instrument. open creates the terminal pair and
 * watches the master for input. onReadable feeds everything read to the instrument and starts any
 * firmware transfer it requested. pump is driven by a 50 ms tick and a single-shot timer aimed at
 * the next due byte; it advances the instrument and writes its output to the master. A finished
 * transfer goes back to the model, followed by a pump.
 */
#include "sim/PtyHost.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace kt350::sim {

namespace {

// This caps the output waiting for the terminal. Beyond it, the oldest bytes are dropped.
constexpr qsizetype kMaxUnwritten = 64 * 1024;

QString ErrnoText(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PtyHost::PtyHost(std::shared_ptr<SimInstrument> instrument, std::shared_ptr<const Clock> clock, QObject *parent)
    : QObject(parent), instrument_(std::move(instrument)), clock_(std::move(clock))
{
    delivery_.setSingleShot(true);
    connect(&delivery_, &QTimer::timeout, this, &PtyHost::pump);
    tick_.setInterval(50);
    connect(&tick_, &QTimer::timeout, this, &PtyHost::pump);
    connect(&tftp_, &TftpClient::finished, this, [this](bool ok, const QByteArray &image, const QString &error) {
        instrument_->model().finishUpgrade(ok, image, error, clock_->now());
        pump();
    });
}

PtyHost::~PtyHost()
{
    // The notifier is removed first, so it no longer watches a descriptor that is being closed.
    notifier_.reset();
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

bool PtyHost::open(QString &error)
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        error = ErrnoText("posix_openpt");
        return false;
    }
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = ErrnoText("grantpt/unlockpt");
        return false;
    }
    char name[256] = {};
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        error = ErrnoText("ptsname");
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        error = ErrnoText("open slave");
        return false;
    }
    termios tio{};
    if (::tcgetattr(slave_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        tio.c_cflag |= CSTOPB;
        ::tcsetattr(slave_, TCSANOW, &tio);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The master was just made non-blocking, so the read loop in onReadable ends when the data
    // runs out instead of blocking the event loop.
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &PtyHost::onReadable);
    tick_.start();
    return true;
}

void PtyHost::onReadable()
{
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        // Both an error, including no more data, and end of file end the loop.
        if (n <= 0)
            break;
        instrument_->receive(QByteArray(buffer, int(n)), clock_->now());
    }
    if (const auto request = instrument_->model().takeUpgradeRequest())
        tftp_.start(*request);
    // A zero-delay shot sends replies to this input on the next event-loop turn instead of waiting
    // for the tick.
    delivery_.start(0);
}

void PtyHost::pump()
{
    const TDateTime now = clock_->now();
    instrument_->tick(now);
    unwritten_ += instrument_->takeOutput(now);
    if (unwritten_.size() > kMaxUnwritten) // nobody reads the terminal: keep only the newest output
        unwritten_ = unwritten_.right(kMaxUnwritten);
    flushWrite();
    if (const auto due = instrument_->nextOutputTime())
        delivery_.start(int(std::clamp<qint64>(MillisecondsBetween(now, *due), 1, 50)));
}

void PtyHost::flushWrite()
{
    while (!unwritten_.isEmpty()) {
        const ssize_t n = ::write(master_, unwritten_.constData(), size_t(unwritten_.size()));
        if (n <= 0)
            break; // the terminal is full; the next tick tries again
        unwritten_.remove(0, qsizetype(n));
    }
}

} // namespace kt350::sim
