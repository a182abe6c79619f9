/*
 * Produces ion counts and climate readings as pure functions of time and a seed. The signal is
 * sine waves with seeded phases, per-second noise interpolated in between, and occasional
 * minute-long ion bursts. stats samples ions across an interval. fullScale and autoRange map
 * between counts and the default range table.
 */
#include "sim/LiveValues.h"

#include "core/StatusTables.h"
#include "sim/SimText.h"

#include <algorithm>
#include <cmath>

namespace kt350::sim {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Seconds(TDateTime t)
{
    // TDateTime counts days.
    return t * 86400.0;
}

// A smooth wave with a seeded phase.
double Wave(std::uint32_t seed, int which, double seconds, double period)
{
    // The phase is fixed per seed and per which, so each wave repeats exactly with its period.
    const double phase = Noise(seed, 0x57A7E, std::uint64_t(which)) * 2 * kPi;
    return std::sin(2 * kPi * seconds / period + phase);
}

// Noise that changes once per second and is interpolated in between.
double SmoothNoise(std::uint32_t seed, int which, double seconds)
{
    const double base = std::floor(seconds);
    const double f = seconds - base;
    const auto a = Noise(seed, std::uint64_t(qint64(base)), std::uint64_t(which));
    const auto b = Noise(seed, std::uint64_t(qint64(base) + 1), std::uint64_t(which));
    // At 10.25 s the value is a quarter of the way from second 10's noise to second 11's, then
    // mapped by × 2 − 1.
    return (a + (b - a) * f) * 2 - 1;
}

} // namespace

double LiveValues::channel(double seconds, int ch) const
{
    const double base = ch == 0 ? 650.0 : 780.0;
    // A 20-minute wave at ±0.3, a 97-second wave at ±0.1, and noise weighted 0.06.
    double factor = 1.0 + 0.3 * Wave(seed_, 10 + ch, seconds, 1200.0) + 0.1 * Wave(seed_, 20 + ch, seconds, 97.0)
                    + 0.06 * SmoothNoise(seed_, 30 + ch, seconds);
    // Now and then a burst of ions (a spray, an open window) lasting about a minute.
    const double window = 600.0;
    const double slot = std::floor(seconds / window);
    // One decision per 10-minute slot, shared by both channels; the height is drawn per channel
    // through the key 78 + ch.
    if (Noise(seed_, std::uint64_t(qint64(slot)), 77) < 0.35) {
        const double into = seconds - slot * window;
        const double length = 60.0;
        if (into < length) {
            const double height = 20.0 + 400.0 * Noise(seed_, std::uint64_t(qint64(slot)), 78 + std::uint64_t(ch));
            // A half-sine over the slot's first 60 s, peaking 30 s in.
            factor += height * std::sin(kPi * into / length);
        }
    }
    // Clamped so a count is never negative.
    return std::max(0.0, base * factor);
}

IonPair LiveValues::ions(TDateTime t) const
{
    const double s = Seconds(t);
    return {int(std::lround(channel(s, 0))), int(std::lround(channel(s, 1)))};
}

Climate LiveValues::climate(TDateTime t) const
{
    const double s = Seconds(t);
    Climate c;
    // Temperature around 21.5 °C on a 2-hour wave; s / 30 makes its noise step every 30 s.
    c.temperatureTenthsC = int(std::lround(215 + 15 * Wave(seed_, 40, s, 7200) + 2 * SmoothNoise(seed_, 41, s / 30)));
    c.humidityTenths = int(std::lround(450 + 80 * Wave(seed_, 42, s, 10800) + 5 * SmoothNoise(seed_, 43, s / 30)));
    c.pressureTenths = int(std::lround(10132 + 40 * Wave(seed_, 44, s, 21600) + 2 * SmoothNoise(seed_, 45, s / 60)));
    return c;
}

void LiveValues::stats(TDateTime from, TDateTime to, Stats &negative, Stats &positive) const
{
    // One sample per 5 s, kept between 1 and 24: 60 s gives 12, 10 min gives 24, and a zero-length
    // span gives 1.
    const int samples = std::clamp(int((to - from) * 86400.0 / 5.0), 1, 24);
    qint64 sumN = 0, sumP = 0;
    // Minima start at INT32_MAX so the first sample replaces them; maxima can start at 0 because
    // counts are never negative.
    negative = {INT32_MAX, 0, 0};
    positive = {INT32_MAX, 0, 0};
    for (int i = 0; i < samples; ++i) {
        // Samples sit at the midpoints of equal sub-intervals.
        const IonPair p = ions(from + (to - from) * (i + 0.5) / samples);
        negative.min = std::min(negative.min, p.negative);
        negative.max = std::max(negative.max, p.negative);
        positive.min = std::min(positive.min, p.positive);
        positive.max = std::max(positive.max, p.positive);
        sumN += p.negative;
        sumP += p.positive;
    }
    // Integer division truncates the average.
    negative.avg = int(sumN / samples);
    positive.avg = int(sumP / samples);
}

int LiveValues::fullScale(int range)
{
    static const auto table = DefaultRangeTable();
    // Ranges outside 0..7 are clamped before indexing.
    return table[std::size_t(std::clamp(range, 0, 7))].iMaxIon;
}

int LiveValues::autoRange(int ions)
{
    // Tries ranges 7 down to 1 and returns the first whose full scale holds the count, or 0 when
    // none does.
    for (int r = 7; r > 0; --r)
        if (ions <= fullScale(r))
            return r;
    return 0;
}

int ToFahrenheitTenths(int celsiusTenths)
{
    // 215 tenths °C gives 387 + 320 = 707 tenths °F.
    return int(std::lround(celsiusTenths * 9.0 / 5.0 + 320.0));
}

} // namespace kt350::sim
