// A stand-in for an idle program that the idle-CPU benchmark runs beside the real one: it
// wakes at a fixed period and each time reads a buffer of fixed size, the same work every
// time. What it costs in a measuring window shows how slow the machine was then: on a
// virtual machine that figure swings by several times from one window to the next, and the
// program's figure swings with it.
// Usage: bench_idle_reference [period-ms] [kilobytes]
#include <poll.h>

#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    const int periodMs = argc > 1 ? std::atoi(argv[1]) : 500;
    const std::size_t bytes = (argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1024) * 1024;
    if (periodMs <= 0 || bytes == 0)
        return 2;
    std::vector<unsigned char> buffer(bytes, 1);
    volatile unsigned sink = 0;
    for (;;) {
        poll(nullptr, 0, periodMs);
        unsigned sum = 0;
        for (std::size_t i = 0; i < buffer.size(); i += 64)
            sum += buffer[i];
        sink = sink + sum;
    }
}
