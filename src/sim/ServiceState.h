#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace kt350::sim {

// Memory cells reachable by the service telegrams (GHE/SHE, GHR/SHR).
class MemoryCells {
public:
    MemoryCells(int size, std::uint32_t seed) : size_(size), seed_(seed) {}

    // The byte at the address; nullopt outside the memory.
    std::optional<int> read(qint64 address) const;
    // Writes the low byte of value; false outside the memory.
    bool write(qint64 address, qint64 value);
    int size() const { return size_; }

private:
    int size_;
    std::uint32_t seed_;
    std::map<int, int> written_;
};

// Offset converters of one pre-amplifier (GHV/SHV), in millivolts.
struct PreAmpOffsets {
    int relayOff = 2048;
    int relayOn = 1985;
    std::array<int, 8> perRange{};
};

// The service and manual-mode hardware: counters, memories, outputs, ranges, fan, shutter.
struct ServiceState {
    explicit ServiceState(std::uint32_t seed);

    static constexpr int kAutoRange = 8;
    static constexpr int kShutterClosed = 144;
    static constexpr int kShutterOpen = 160;

    int shutterTravels = 18342;
    std::array<int, 10> adjustCounters{3, 3, 2, 1, 1, 4, 2, 1, 1, 1};
    MemoryCells eeprom;
    MemoryCells ram;
    std::array<PreAmpOffsets, 2> offsets; // 0 negative, 1 positive
    int outputNeg = 0;                    // forced analogue outputs, 403.6 counts per volt
    int outputPos = 0;
    std::array<int, 2> range{kAutoRange, kAutoRange}; // fixed range code per polarity, 8 = automatic
    bool fanOn = true;
    std::optional<int> shutterOverride; // set by SMS until the next mode change
};

} // namespace kt350::sim
