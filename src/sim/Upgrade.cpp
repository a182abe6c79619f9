/*
 * Maps a device kind to the firmware file name its fetch requests, and works out the version a
 * fetched image installs.
 */
#include "sim/Upgrade.h"

#include "sim/Identity.h"

#include <QRegularExpression>

namespace kt350::sim {

QString FirmwareFileName(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::KT350V2:
        return QStringLiteral("KT350V2.bin");
    case DeviceKind::PreAmpTester:
        return QStringLiteral("preamp.bin");
    case DeviceKind::KT350:
        break;
    }
    return QStringLiteral("KT350.bin");
}

QString VersionOfImage(const QByteArray &image, const QString &current)
{
    // The first match anywhere in the image's Latin-1 text wins: digits, a dot, one digit, a dot,
    // one digit.
    static const QRegularExpression marker(QStringLiteral("VERSION=(\\d+\\.\\d\\.\\d)"));
    const auto m = marker.match(QString::fromLatin1(image));
    if (m.hasMatch())
        return m.captured(1);
    // Current number plus one, so 129 becomes 130, "1.3.0". A number of 0 or less gives 100,
    // "1.0.0".
    int n = FirmwareNumberOf(current) + 1;
    if (n <= 1)
        n = 100;
    return QStringLiteral("%1.%2.%3").arg(n / 100).arg((n / 10) % 10).arg(n % 10);
}

} // namespace kt350::sim
