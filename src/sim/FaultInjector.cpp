/*
 * Decides for each outgoing line whether the simulated instrument stays silent, drops the line or
 * sends it with a wrong checksum. apply checks these in a fixed order: silence, TIM passthrough,
 * drop, corrupt. Every draw comes from one seeded mt19937.
 */
#include "sim/FaultInjector.h"

namespace kt350::sim {

FaultInjector::FaultInjector(const SimOptions &options)
    : silent_(options.silent)
    , drop_(options.dropFraction)
    , corrupt_(options.corruptFraction)
    , rng_(options.seed)
{
}

bool FaultInjector::chance(double fraction)
{
    // Fractions at or beyond 0 or 1 return without drawing a number, so they use up no random
    // state.
    if (fraction <= 0)
        return false;
    if (fraction >= 1)
        return true;
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < fraction;
}

std::optional<QByteArray> FaultInjector::apply(const QByteArray &line)
{
    if (silent_)
        return std::nullopt;
    // TIM lines skip both draws.
    if (line.startsWith("TIM"))
        return line;
    if (chance(drop_))
        return std::nullopt;
    if (chance(corrupt_))
        return CorruptChecksum(line, rng_);
    return line;
}

QByteArray CorruptChecksum(const QByteArray &line, std::mt19937 &rng)
{
    QByteArray body = line;
    while (body.endsWith('\r') || body.endsWith('\n'))
        body.chop(1);
    if (body.size() < 5)
        return line;
    const int sum = body.right(5).toInt();
    // The offset is 1 to 97, so the new value never equals the old one: 99990 + 12 wraps to 2 and
    // is sent as "00002".
    const int wrong = (sum + 1 + int(rng() % 97)) % 100000;
    body.chop(5);
    return body + QByteArray::number(wrong).rightJustified(5, '0') + "\r\n";
}

} // namespace kt350::sim
