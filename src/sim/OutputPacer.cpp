/*
 * Queues reply lines with start times and releases their bytes as time passes. push schedules a
 * line after the delay, never before the previous line ends. take hands out due bytes, and nextDue
 * tells the caller when to ask again.
 */
#include "sim/OutputPacer.h"

#include <algorithm>
#include <cmath>

namespace kt350::sim {

namespace {
// Tolerance for comparing day counts (well below a microsecond).
constexpr TDateTime kEpsilon = 1e-12;
} // namespace

OutputPacer::OutputPacer(int delayMs, int baudRate)
    : delay_(std::max(0, delayMs) * kMillisecond)
    , byteTime_(baudRate > 0 ? 11.0 / baudRate * kSecond : 0.0)
{
}

void OutputPacer::push(const QByteArray &line, TDateTime now)
{
    if (line.isEmpty())
        return;
    const TDateTime start = std::max(now + delay_, busyUntil_);
    busyUntil_ = start + byteTime_ * double(line.size());
    chunks_.push_back({line, start, 0});
}

QByteArray OutputPacer::take(TDateTime now)
{
    QByteArray out;
    while (!chunks_.empty()) {
        Chunk &c = chunks_.front();
        if (now + kEpsilon < c.start)
            break;
        qsizetype due = c.bytes.size();
        if (byteTime_ > 0)
            due = std::min<qsizetype>(due, qsizetype(std::floor((now - c.start) / byteTime_ + 1e-6)));
        if (due > c.sent) {
            out += c.bytes.mid(c.sent, due - c.sent);
            c.sent = due;
        }
        if (c.sent < c.bytes.size())
            break;
        chunks_.pop_front();
    }
    return out;
}

std::optional<TDateTime> OutputPacer::nextDue() const
{
    if (chunks_.empty())
        return std::nullopt;
    const Chunk &c = chunks_.front();
    return byteTime_ > 0 ? c.start + byteTime_ * double(c.sent + 1) : c.start;
}

void OutputPacer::clear()
{
    chunks_.clear();
}

} // namespace kt350::sim
