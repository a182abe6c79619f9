/*
 * Builds the operator's German messages for serial port errors. PortErrorText picks a fixed text
 * for each known Qt error and names the port through PortLabel. Any other error falls back to a
 * generic text, with the platform's own text added when there is one. DeviceGroupOf supplies the
 * group named in the permission hint.
 */
#include "link/PortErrors.h"
#include "core/UiText.h"

#include <QFileInfo>

namespace kt350 {

namespace {

// Example: "COM1 " with "/dev/ttyS0" gives "COM1 (/dev/ttyS0)", while "/dev/ttyUSB0" with the path
// "/dev/ttyUSB0" gives just the name, because the trimmed name equals the path.
QString PortLabel(const QString &portName, const QString &devicePath)
{
    const QString name = portName.trimmed();
    if (devicePath.isEmpty() || devicePath == name)
        return name;
    return QStringLiteral("%1 (%2)").arg(name, devicePath);
}

} // namespace

QString DeviceGroupOf(const QString &devicePath)
{
    const QFileInfo file(devicePath);
    // Only an existing device file yields a group; an empty result makes PortErrorText name
    // "dialout" instead.
    if (file.exists())
        return file.group();
    return QString();
}

QString PortErrorText(QSerialPort::SerialPortError error, const QString &portName, const QString &devicePath,
                      const QString &systemText, const QString &deviceGroup, bool deviceAccessible)
{
    const QString port = PortLabel(portName, devicePath);
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return UiText("COM-Port %1 nicht gefunden: Ist das Gerät angeschlossen und der Portname richtig?")
            .arg(port);
    case QSerialPort::PermissionError: {
        // With read and write access, missing rights cannot explain the refusal, so only another
        // program holding the port is offered.
        if (deviceAccessible)
            return UiText("COM-Port %1 wird bereits von einem anderen Programm benutzt.").arg(port);
        const QString group = deviceGroup.isEmpty() ? QStringLiteral("dialout") : deviceGroup;
        return UiText("Kein Zugriff auf COM-Port %1: Der Port ist von einem anderen Programm belegt, oder "
                      "der Benutzer gehört nicht zur Gruppe \"%2\", der die seriellen Geräte gehören "
                      "(Benutzer aufnehmen, z. B. mit \"sudo adduser $USER %2\", und neu anmelden).")
            .arg(port, group);
    }
    case QSerialPort::OpenError:
        return UiText("COM-Port %1 ist bereits geöffnet.").arg(port);
    case QSerialPort::ResourceError:
    // A read error gets the same text as a lost device.
    case QSerialPort::ReadError:
        return UiText("Verbindung über COM-Port %1 unterbrochen: Gerät entfernt oder Kabel gezogen?").arg(port);
    case QSerialPort::WriteError:
        return UiText("Fehler beim Schreiben auf COM-Port %1.").arg(port);
    case QSerialPort::UnsupportedOperationError:
        return UiText("COM-Port %1 unterstützt die Einstellung nicht.").arg(port);
    case QSerialPort::NotOpenError:
        return UiText("COM-Port %1 ist nicht geöffnet.").arg(port);
    // Errors not listed above, for example a time-out or an unknown error, reach the generic text
    // below.
    default:
        break;
    }
    // Without a platform text the message carries no parentheses.
    if (systemText.isEmpty())
        return UiText("Fehler am COM-Port %1.").arg(port);
    return UiText("Fehler am COM-Port %1 (%2).").arg(port, systemText);
}

} // namespace kt350
