#pragma once

#include "sim/SimOptions.h"

#include <QByteArray>

#include <optional>
#include <random>

namespace kt350::sim {

// Makes the instrument misbehave on purpose: silence, dropped replies, replies with a
// wrong checksum. Every random choice comes from one seeded generator, so a run with the
// same seed and the same traffic misbehaves identically.
class FaultInjector {
public:
    explicit FaultInjector(const SimOptions &options);

    // The line as it is to be sent, or nothing when it is dropped. Device text messages
    // are only silenced, never dropped or corrupted.
    std::optional<QByteArray> apply(const QByteArray &line);
    // Switches the silence on or off while running, as a pulled and replugged cable does.
    void setSilent(bool on) { silent_ = on; }

private:
    bool chance(double fraction);

    bool silent_;
    double drop_;
    double corrupt_;
    std::mt19937 rng_;
};

// The same telegram with a checksum that no longer fits its body.
QByteArray CorruptChecksum(const QByteArray &line, std::mt19937 &rng);

} // namespace kt350::sim
