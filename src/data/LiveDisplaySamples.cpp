/*
 * Keeps the live graph's rolling window of samples and derives from a sample vector the sample of
 * a reply, the row that scales the graph and each channel's minimum, mean and maximum. Append
 * trims from the front, so the newest sample is always last. The free functions keep no state and
 * work on any vector of samples.
 */
#include "data/LiveDisplaySamples.h"

#include <algorithm>

namespace kt350 {

void LiveDisplaySamples::Append(const TMesswert &sample)
{
    // When full, erases just enough of the oldest samples that the count is exactly
    // kGraphSampleCount after the push: at 100 it drops 1, and at 103 it would drop 4.
    if (samples_.size() >= static_cast<size_t>(kGraphSampleCount))
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<long>(samples_.size() - kGraphSampleCount + 1));
    samples_.push_back(sample);
}

namespace {

bool IsRangeIndex(int index) { return index >= 0 && index < kRangeCount; }

template <typename Field>
ChannelStatistics Statistics(const std::vector<TMesswert> &samples, Field field)
{
    ChannelStatistics s;
    if (samples.empty())
        return s;
    // Minimum and maximum start at the first sample's value, so no sentinel is needed. The sum is
    // a double, so many large ion counts cannot overflow an int; for example, 10, 20 and 30 give
    // minimum 10, maximum 30 and mean 20.
    s.valid = true;
    s.minimum = field(samples.front());
    s.maximum = s.minimum;
    double sum = 0;
    for (const TMesswert &m : samples) {
        const int v = field(m);
        s.minimum = std::min(s.minimum, v);
        s.maximum = std::max(s.maximum, v);
        sum += v;
    }
    s.mean = sum / static_cast<double>(samples.size());
    return s;
}

} // namespace

std::optional<TMesswert> SampleFromReply(const MeasuredValueReply &reply)
{
    if (!reply.isTmv || !reply.negIons || !reply.negRange || !reply.posIons || !reply.posRange)
        return std::nullopt;
    // Rejecting indices outside 0…kRangeCount-1 here means every sample in the graph has a usable
    // row. dtTime stays 0 in the returned sample.
    if (!IsRangeIndex(*reply.negRange) || !IsRangeIndex(*reply.posRange))
        return std::nullopt;
    TMesswert m;
    m.negMW = *reply.negIons;
    m.negMB = *reply.negRange;
    m.posMW = *reply.posIons;
    m.posMB = *reply.posRange;
    return m;
}

int GraphScaleRow(const std::vector<TMesswert> &samples)
{
    // Starts at the last row and lowers it to the smallest index seen on either channel, so an
    // empty vector gives kRangeCount-1. The clamp also bounds indices from vectors not built
    // through SampleFromReply.
    int row = kRangeCount - 1;
    for (const TMesswert &m : samples)
        row = std::min({row, m.negMB, m.posMB});
    return std::clamp(row, 0, kRangeCount - 1);
}

ChannelStatistics NegativeStatistics(const std::vector<TMesswert> &samples)
{
    return Statistics(samples, [](const TMesswert &m) { return m.negMW; });
}

ChannelStatistics PositiveStatistics(const std::vector<TMesswert> &samples)
{
    return Statistics(samples, [](const TMesswert &m) { return m.posMW; });
}

} // namespace kt350
