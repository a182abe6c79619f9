#pragma once

#include "core/Clock.h"

#include <cstdint>

namespace kt350::sim {

// Climate readings in the units of the telegrams.
struct Climate {
    int temperatureTenthsC = 0; // tenths of a degree Celsius
    int humidityTenths = 0;     // tenths of a percent
    int pressureTenths = 0;     // tenths of a millibar
};

// Ion concentrations of both channels, ions/cm³.
struct IonPair {
    int negative = 0;
    int positive = 0;
};

// The measured quantities as smooth, seeded functions of time: the same seed and moment
// always give the same values, however often they are asked for.
class LiveValues {
public:
    explicit LiveValues(std::uint32_t seed) : seed_(seed) {}

    IonPair ions(TDateTime t) const;
    Climate climate(TDateTime t) const;

    // Minimum, mean and maximum of the ion values over [from, to], sampled every few seconds.
    struct Stats {
        int min = 0, avg = 0, max = 0;
    };
    void stats(TDateTime from, TDateTime to, Stats &negative, Stats &positive) const;

    // Index (0..7) of the smallest measuring range that holds the value.
    static int autoRange(int ions);
    // Full scale of a range index.
    static int fullScale(int range);

private:
    double channel(double seconds, int channel) const;

    std::uint32_t seed_;
};

// Tenths of a degree Celsius to tenths of a degree Fahrenheit.
int ToFahrenheitTenths(int celsiusTenths);

} // namespace kt350::sim
