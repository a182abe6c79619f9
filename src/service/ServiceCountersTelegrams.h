#pragma once

#include <QString>

#include <span>

namespace kt350 {

// The texts the service counters window builds from numbers: its telegrams and its memory log.

// A value in upper-case hexadecimal with at least `digits` digits; a value that needs more is
// written in full, a negative one as its 32-bit two's complement.
QString HexDigits(int value, int digits);

// "SHA" with the adjustment counters, each right-aligned in a width of 4 (longer numbers in
// full): the six of every instrument, or these and the four of the second generation.
QString AdjustCountersTelegram(std::span<const int> values);

// A memory cell's value as the read field shows it: "39 - 0x27".
QString MemoryValueText(int value);

// A line of the memory log from a format with the address (decimal and 4 hexadecimal digits)
// and the value (decimal and 2 hexadecimal digits).
QString MemoryLogLine(const char *format, int address, int value);

} // namespace kt350
