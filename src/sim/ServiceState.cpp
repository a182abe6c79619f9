/*
 * Backs the service memories with a seeded pattern overlaid by written bytes, and seeds the
 * per-range pre-amplifier offsets.
 */
#include "sim/ServiceState.h"

#include "sim/SimText.h"

namespace kt350::sim {

std::optional<int> MemoryCells::read(qint64 address) const
{
    if (address < 0 || address >= size_)
        return std::nullopt;
    const auto it = written_.find(int(address));
    if (it != written_.end())
        return it->second;
    // Unwritten cells come from Mix over seed and address, masked to one byte.
    return int(Mix(seed_ * 0x10001ull + std::uint64_t(address)) & 0xFF);
}

bool MemoryCells::write(qint64 address, qint64 value)
{
    if (address < 0 || address >= size_)
        return false;
    written_[int(address)] = int(value & 0xFF);
    return true;
}

ServiceState::ServiceState(std::uint32_t seed)
    : eeprom(4096, seed ^ 0xEEu), ram(65536, seed ^ 0x5A5Au)
{
    for (int p = 0; p < 2; ++p)
        for (int r = 0; r < 8; ++r)
            offsets[std::size_t(p)].perRange[std::size_t(r)] = int(Noise(seed, 0x0FF5, std::uint64_t(p * 8 + r)) * 40) - 20;
}

} // namespace kt350::sim
