#pragma once

#include <QSerialPort>
#include <QString>

namespace kt350 {

// The operator's message for an error of the serial port: German, naming the port as the
// settings give it (and the device it stands for when that differs), with what to do about
// it. `systemText` is the platform's own text; it is kept only where nothing better is known.
// `deviceGroup` is the group that owns the device file (empty: unknown); `deviceAccessible`
// says that this user may read and write the device, so that a refusal means another program
// holds it.
QString PortErrorText(QSerialPort::SerialPortError error, const QString &portName, const QString &devicePath,
                      const QString &systemText, const QString &deviceGroup = {}, bool deviceAccessible = false);

// The group that owns the device file, or of its directory when the file is missing; empty
// when neither can be read.
QString DeviceGroupOf(const QString &devicePath);

} // namespace kt350
