#pragma once

#include "core/Records.h"
#include "data/MeasuredValueReply.h"

#include <array>
#include <optional>
#include <vector>

namespace kt350 {

// One sample of the live graph.
struct TMesswert {
    int negMW = 0;       // negative ion concentration (ions/cm³)
    int posMW = 0;       // positive ion concentration
    int negMB = 0;       // range index of the negative channel (0…7)
    int posMB = 0;       // range index of the positive channel
    double dtTime = 0;   // time of the sample; the live display takes the moment its reply arrived
};

constexpr int kGraphSampleCount = 100;       // samples kept, and the horizontal span of the graph
constexpr int kRangeCount = 8;               // rows of the range table

// The samples of the graph, oldest first, at most 100: the 101st drops the oldest.
class LiveDisplaySamples {
public:
    void Append(const TMesswert &sample);
    void Clear() { samples_.clear(); }
    int size() const { return static_cast<int>(samples_.size()); }
    bool empty() const { return samples_.empty(); }
    const TMesswert &at(int i) const { return samples_.at(static_cast<size_t>(i)); }
    const std::vector<TMesswert> &samples() const { return samples_; }

private:
    std::vector<TMesswert> samples_;
};

// The sample a measured-value reply gives, or nothing when one of the ion or range fields is
// missing or not an integer or a range index lies outside the range table: such a reply still
// updates the figures it carries, but a sample made up of guessed values would draw a false
// point, so it is left out of the graph.
std::optional<TMesswert> SampleFromReply(const MeasuredValueReply &reply);

// Row of the range table that scales the graph: the largest range (smallest index) any kept
// sample used on either channel, row 7 when there is none. Indices are taken as 0…7.
int GraphScaleRow(const std::vector<TMesswert> &samples);

// Minimum, mean and maximum of one channel over the kept samples.
struct ChannelStatistics {
    bool valid = false; // false without samples
    int minimum = 0;
    double mean = 0;
    int maximum = 0;
};
ChannelStatistics NegativeStatistics(const std::vector<TMesswert> &samples);
ChannelStatistics PositiveStatistics(const std::vector<TMesswert> &samples);

} // namespace kt350
