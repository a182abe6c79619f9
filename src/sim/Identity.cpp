/*
 * Builds the simulated instrument's identity from a per-kind defaults row plus the options, and
 * formats what it reports. MakeIdentity copies the matching row. A non-blank serial and a firmware
 * text that parses to a positive number then override that row. tidFields always lists serial,
 * firmware and OS version, and adds type text, boot loader and pre-amp number for every kind
 * except KT350.
 */
#include "sim/Identity.h"

#include "sim/SimText.h"

namespace kt350::sim {

namespace {

struct IdentityDefaults {
    DeviceKind kind;
    const char *serial;
    const char *firmware;
    const char *osVersion;
    const char *bootLoader;
    int preAmpNumber;
};

constexpr IdentityDefaults kDefaults[] = {
    {DeviceKind::KT350, "350123", "1.1.4", "4.8.7", "", 0},
    {DeviceKind::KT350V2, "351042", "2.1.7", "4.8.9", "1.0.3", 4711},
    {DeviceKind::PreAmpTester, "359007", "1.1.3", "4.8.9", "1.0.3", 815},
};

} // namespace

QString Identity::typeText() const
{
    // KT350 breaks out of the switch, and so does any unlisted value; both return the empty
    // string.
    switch (kind) {
    case DeviceKind::KT350V2:
        return QStringLiteral("KT350V2");
    case DeviceKind::PreAmpTester:
        return QStringLiteral("KT3PreAmpTester");
    case DeviceKind::KT350:
        break;
    }
    return {};
}

QStringList Identity::tidFields() const
{
    QStringList f{serial, firmware, osVersion};
    if (secondGeneration())
        f << typeText() << bootLoader << QString::number(preAmpNumber);
    return f;
}

Identity MakeIdentity(const SimOptions &options)
{
    Identity id;
    // When no row matches the kind, id keeps its defaults: kind KT350, empty texts and pre-amp
    // number 0.
    for (const IdentityDefaults &d : kDefaults) {
        if (d.kind != options.kind)
            continue;
        id.kind = d.kind;
        id.serial = QString::fromLatin1(d.serial);
        id.firmware = QString::fromLatin1(d.firmware);
        id.osVersion = QString::fromLatin1(d.osVersion);
        id.bootLoader = QString::fromLatin1(d.bootLoader);
        id.preAmpNumber = d.preAmpNumber;
    }
    if (!options.serial.trimmed().isEmpty())
        id.serial = options.serial.trimmed();
    // The firmware option counts only when it parses to a number above 0, so "0.0.0", "1.2" or
    // "1.10.0" leave the default in place.
    if (FirmwareNumberOf(options.firmware) > 0)
        id.firmware = options.firmware.trimmed();
    return id;
}

int FirmwareNumberOf(const QString &version)
{
    const QStringList p = version.trimmed().split(QLatin1Char('.'));
    // Examples: "2.1.7" gives 200 + 10 + 7 = 217 and "10.2.3" gives 1023. A middle or last part
    // above 9 gives 0.
    if (p.size() != 3)
        return 0;
    const auto a = ParseInteger(p[0]), b = ParseInteger(p[1]), c = ParseInteger(p[2]);
    if (!a || !b || !c || *a < 0 || *b < 0 || *c < 0 || *b > 9 || *c > 9)
        return 0;
    return int(*a * 100 + *b * 10 + *c);
}

} // namespace kt350::sim
