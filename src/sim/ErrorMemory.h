#pragma once

#include "core/Clock.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kt350::sim {

// One entry of the instrument's error memory.
struct ErrorEntry {
    TDateTime when = 0;
    int status = 0;    // fault word at the time
    int event = 0;     // event code (fault bit number, 120..124 zeroing, 2048.. system)
    int direction = 0; // 1 the fault came, 0 it went
    qint64 operatingSeconds = 0;
    // How the entry reads back: as stored, as an empty slot, or with a status that is no number.
    enum Slot { Stored, EmptySlot, Garbled } slot = Stored;
};

// The error memory (GIN, GIE;n, cleared by OYB;802;263). Entry numbers count from 0, the
// oldest first; numbers at or beyond the count read as empty entries (65535).
class ErrorMemory {
public:
    static constexpr int kCapacity = 300;
    static constexpr int kManualClear = 2050;

    // A plausible history before `now`.
    void preload(TDateTime now, qint64 operatingSeconds, std::uint32_t seed);
    // Exactly `count` entries (up to the capacity), one hour apart, the newest `now`; from five
    // entries on, entry 1 reads as an empty slot and entry 3 does not decode.
    void fill(int count, TDateTime now, qint64 operatingSeconds);
    void add(const ErrorEntry &entry);
    // Empties the memory, which then holds only the entry of the clearing.
    void clear(TDateTime now, qint64 operatingSeconds);

    int count() const { return int(entries_.size()); }
    QString countReply() const;          // TIN body
    QString entryReply(int n) const;     // TIE body

private:
    std::vector<ErrorEntry> entries_;
};

} // namespace kt350::sim
