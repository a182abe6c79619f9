#pragma once

#include <QString>

#include <cstdint>

namespace kt350::sim {

// The three device types the simulated instrument can be.
enum class DeviceKind { KT350 = 0, KT350V2 = 1, PreAmpTester = 2 };

// The KT350V2 has its barometer on the main board, with or without the climate module.
inline bool HasBarometer(DeviceKind kind) { return kind == DeviceKind::KT350V2; }

// Everything that can be chosen when the simulated instrument starts: its identity, its
// timing, and the fault switches that make it misbehave on purpose.
struct SimOptions {
    DeviceKind kind = DeviceKind::KT350V2;
    QString serial;   // empty: the default of the device type
    QString firmware; // "a.b.c"; empty: the default of the device type

    double warmUpSeconds = 5.0;     // 0: starts in stand-by
    double zeroSeconds = 6.0;       // zero adjustment runs this long, then measuring
    double systemTestSeconds = 8.0; // system test runs this long, then stand-by
    bool climateModule = true;      // the tester never has one
    bool preloadFiles = true;       // the memory holds a few measurement files at start
    bool upgradeJumper = true;      // hardware enable for firmware upgrades
    // Entries of the error memory at start: -1 a short history of a dozen events; 0..300 that
    // many, entry 1 of them an empty slot and entry 3 one that does not decode (from 5 on).
    int errorEntries = -1;
    quint16 tftpPort = 69;          // port of the TFTP server the instrument fetches from
    bool failFetch = false;         // fault: the firmware fetch breaks off after the first block
    bool announceStateChanges = false; // sends TAM on its own when a timed state ends

    // Fault switches.
    bool silent = false;            // answers nothing at all
    double dropFraction = 0.0;      // share of replies that are not sent (0..1)
    double corruptFraction = 0.0;   // share of replies sent with a wrong checksum (0..1)
    double messageEverySeconds = 0; // > 0: a device text message at this period
    int replyDelayMs = 0;           // every reply leaves this much later
    int paceBaudRate = 0;           // > 0: output paced at this line rate, 11 bits per byte
    std::uint32_t seed = 1;         // seed of every random choice
};

} // namespace kt350::sim
