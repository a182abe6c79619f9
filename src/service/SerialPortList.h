#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kt350 {

// A serial port present on this computer, as the system names and describes it.
struct PresentPort {
    QString name;         // e.g. ttyUSB0
    QString description;  // e.g. "CP2102 USB to UART Bridge Controller"
    QString manufacturer;
};

// One entry of the port list of the program settings window.
struct TComPortList {
    int PNr = 0;     // the number at the end of the name
    QString Port;    // the name
    QString PBeschr; // the descriptive name
};

// The ports present now (Qt's serial port enumeration).
std::vector<PresentPort> SystemSerialPorts();

// The list entries: every port whose name ends in a number, once, with the description (or the
// manufacturer when there is none), sorted by number and then by name.
std::vector<TComPortList> ListSerialPorts(const std::vector<PresentPort> &present);

// One line of the port list: the name right-aligned in 6 characters, two blanks, the description.
QString PortListLine(const TComPortList &entry);

// Whether a typed text can name a port: "SIM", "COMn" (n from 1), a bare device name
// ("ttyUSB0") or an absolute device path below /dev ("/dev/pts/3",
// "/dev/serial/by-id/usb-FTDI_FT232R_A50285BI-if00-port0") without "." or ".." steps, blanks
// or control characters.
bool IsPortName(const QString &name);

// The items of the port spin: the present ports, "SIM" (the built-in simulated instrument),
// "COM1" ... "COM32", and the stored port when it is none of these, so that it is never lost.
QStringList PortSpinItems(const std::vector<TComPortList> &present, const QString &storedPort);

} // namespace kt350
