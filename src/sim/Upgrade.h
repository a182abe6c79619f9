#pragma once

#include "sim/SimOptions.h"

#include <QByteArray>
#include <QString>

namespace kt350::sim {

// What the instrument fetches when a firmware upgrade starts: the file of its type from
// the TFTP server stored with SSU;1.
struct UpgradeRequest {
    QString server;
    quint16 port = 69;
    QString fileName;
    bool breakOff = false; // the fetch is broken off with an error after the first block
};

// "KT350.bin", "KT350V2.bin" or "preamp.bin".
QString FirmwareFileName(DeviceKind kind);

// The version a firmware image brings: the text "VERSION=a.b.c" inside the image when it
// has one, else the current version with its last digit raised by one (9 carries over).
QString VersionOfImage(const QByteArray &image, const QString &current);

} // namespace kt350::sim
