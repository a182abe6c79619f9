#pragma once

#include "sim/SimOptions.h"

#include <QString>
#include <QStringList>

namespace kt350::sim {

// Who the instrument says it is (TID).
struct Identity {
    DeviceKind kind = DeviceKind::KT350;
    QString serial;
    QString firmware;   // a.b.c
    QString osVersion;  // operating-system version
    QString bootLoader; // second generation and tester only
    int preAmpNumber = 0;

    bool secondGeneration() const { return kind != DeviceKind::KT350; }
    // "KT350V2", "KT3PreAmpTester", or empty for the first generation.
    QString typeText() const;
    // The TID fields after the command.
    QStringList tidFields() const;
};

// The identity of a device type, with serial number and firmware taken from the options
// when they are given.
Identity MakeIdentity(const SimOptions &options);

// a·100 + b·10 + c of "a.b.c"; 0 when it is not three integers.
int FirmwareNumberOf(const QString &version);

} // namespace kt350::sim
