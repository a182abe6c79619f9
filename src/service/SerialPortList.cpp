/*
 * Turns Qt's serial port enumeration into the port list entries, list lines and spin items of the
 * program settings dialog, and checks typed port names. SystemSerialPorts copies the enumeration
 * into PresentPort values; ListSerialPorts filters and sorts them into TComPortList entries, which
 * PortListLine and PortSpinItems then render.
 */
#include "service/SerialPortList.h"

#include <QRegularExpression>

#include "core/Format.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace kt350 {

namespace {

// The decimal number at the end of a name; false when the name does not end in a digit.
bool TrailingNumber(const QString &name, int &number)
{
    // Walks back over the trailing digits: for "ttyUSB0" start stops at 6 and "0" gives 0; for
    // "COM" nothing is consumed and the name is refused.
    qsizetype start = name.size();
    while (start > 0 && name.at(start - 1).isDigit())
        --start;
    if (start == name.size())
        return false;
    bool ok = false;
    // A digit run too long for an int makes toInt fail, so such a port is left out of the list.
    number = name.mid(start).toInt(&ok);
    return ok;
}

} // namespace

std::vector<PresentPort> SystemSerialPorts()
{
    std::vector<PresentPort> out;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        out.push_back({info.portName(), info.description(), info.manufacturer()});
    return out;
}

std::vector<TComPortList> ListSerialPorts(const std::vector<PresentPort> &present)
{
    std::vector<TComPortList> out;
    for (const PresentPort &port : present) {
        int number = 0;
        if (!TrailingNumber(port.name, number))
            continue;
        // A name seen before is skipped, so the first description given for it is the one kept.
        const bool known = std::any_of(out.begin(), out.end(), [&](const TComPortList &e) { return e.Port == port.name; });
        if (known)
            continue;
        const QString description = port.description.trimmed().isEmpty() ? port.manufacturer.trimmed() : port.description.trimmed();
        out.push_back({number, port.name, description});
    }
    // Ties on the number fall back to the name, so ttyS1 comes before ttyUSB1; the stable sort
    // keeps the order of equal entries.
    std::stable_sort(out.begin(), out.end(), [](const TComPortList &a, const TComPortList &b) {
        return a.PNr != b.PNr ? a.PNr < b.PNr : a.Port < b.Port;
    });
    return out;
}

QString PortListLine(const TComPortList &entry)
{
    return Format(QStringLiteral("%6s  %s "), {entry.Port, entry.PBeschr});
}

QStringList PortSpinItems(const std::vector<TComPortList> &present, const QString &storedPort)
{
    QStringList items;
    for (const TComPortList &entry : present)
        items << entry.Port;
    items << QStringLiteral("SIM");
    for (int i = 1; i <= 32; ++i)
        items << QStringLiteral("COM%1").arg(i);
    // removeDuplicates keeps the first occurrence, so a present COM3 stays among the present ports
    // and the later fixed COM3 is dropped.
    items.removeDuplicates();
    if (!storedPort.isEmpty() && !items.contains(storedPort))
        items << storedPort;
    return items;
}

bool IsPortName(const QString &name)
{
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z][A-Za-z0-9_.-]*$"));
    static const QRegularExpression step(QStringLiteral("^[A-Za-z0-9_.:@+-]+$"));
    if (name.size() > 255)
        return false;
    // Any COM-prefixed name without a slash must pass the COM pattern, which allows 1 to 999:
    // "COM0", "COM1000" and "COMPUTER" are refused although the bare pattern would take the last.
    if (name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive) && !name.contains(QLatin1Char('/')))
        return com.match(name).hasMatch();
    if (name.compare(QLatin1String("SIM"), Qt::CaseInsensitive) == 0 || bare.match(name).hasMatch())
        return true;
    if (!name.startsWith(QLatin1String("/dev/")))
        return false;
    // Every step after "/dev/" must be non-empty, so "/dev/" alone and "/dev/pts//3" are refused.
    const QStringList steps = name.mid(5).split(QLatin1Char('/'));
    for (const QString &s : steps)
        if (s == QLatin1String(".") || s == QLatin1String("..") || !step.match(s).hasMatch())
            return false;
    return true;
}

} // namespace kt350
