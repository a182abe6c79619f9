/*
 * Parses the kt350-sim switches from one table. Each row pairs a switch name with its value
 * placeholder, its help text and a function that checks the value and stores it in a
 * SimCommandLine. ParseSimArguments walks the arguments and looks each name up in that table. It
 * takes the value inline after "=" or from the next argument, then lets the row's function check
 * and store it. SimUsageText and SimSwitches list the same table in its order. ParseSimSwitchText
 * reuses the parser for one line of switches, starting from existing options so that switches not
 * named keep their values.
 */
#include "sim/SimArguments.h"

#include "sim/Identity.h"

#include <QProcess>

namespace kt350::sim {

namespace {

using Apply = bool (*)(SimCommandLine &, const QString &);

// One row of the switch table; a null value marks a flag, whose function ignores the string it is
// handed.
struct Switch {
    const char *name;
    const char *value; // nullptr: a flag without value
    const char *help;
    Apply apply;
};

// Accepts s only when it parses as a number within [lo, hi]; out is written only on success.
bool ToDouble(const QString &s, double lo, double hi, double &out)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// Same check for whole numbers: texts such as "1.5" or "1e3" fail toLongLong and are refused.
bool ToInt(const QString &s, qint64 lo, qint64 hi, qint64 &out)
{
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

const Switch kSwitches[] = {
    {"--type", "kt350|kt350v2|preamp", "device type (default kt350v2)",
     [](SimCommandLine &c, const QString &v) {
         // Lower-casing makes the type name case-insensitive, so "KT350V2" selects the same kind
         // as "kt350v2".
         const QString t = v.toLower();
         if (t == QLatin1String("kt350"))
             c.options.kind = DeviceKind::KT350;
         else if (t == QLatin1String("kt350v2"))
             c.options.kind = DeviceKind::KT350V2;
         else if (t == QLatin1String("preamp"))
             c.options.kind = DeviceKind::PreAmpTester;
         else
             return false;
         return true;
     }},
    {"--link", "PATH", "create a symbolic link PATH to the terminal device (removed on exit)",
     [](SimCommandLine &c, const QString &v) {
         c.linkPath = v;
         return !v.isEmpty();
     }},
    {"--serial", "TEXT", "serial number reported by GID",
     [](SimCommandLine &c, const QString &v) {
         c.options.serial = v;
         // The serial is stored before the check; a blank serial, or one holding ";" (the field
         // separator of replies), is refused.
         return !v.trimmed().isEmpty() && !v.contains(QLatin1Char(';'));
     }},
    {"--firmware", "a.b.c", "firmware version reported by GID",
     [](SimCommandLine &c, const QString &v) {
         c.options.firmware = v;
         // The version text is kept only if FirmwareNumberOf yields a value above zero for it.
         return FirmwareNumberOf(v) > 0;
     }},
    {"--warmup", "SECONDS", "length of the warm-up phase, 0 starts in stand-by (default 5)",
     [](SimCommandLine &c, const QString &v) { return ToDouble(v, 0, 86400, c.options.warmUpSeconds); }},
    {"--zero-seconds", "SECONDS", "length of a zero adjustment (default 6)",
     [](SimCommandLine &c, const QString &v) { return ToDouble(v, 0, 86400, c.options.zeroSeconds); }},
    {"--no-climate", nullptr, "no temperature and humidity module (a KT350V2 keeps its barometer)",
     [](SimCommandLine &c, const QString &) {
         c.options.climateModule = false;
         return true;
     }},
    {"--empty-memory", nullptr, "no stored measurement files at start",
     [](SimCommandLine &c, const QString &) {
         c.options.preloadFiles = false;
         return true;
     }},
    {"--error-memory", "N",
     "error memory of N entries (0..300; from 5 on entry 1 is an empty slot and entry 3 does not decode)",
     [](SimCommandLine &c, const QString &v) {
         qint64 n = 0;
         if (!ToInt(v, 0, 300, n))
             return false;
         c.options.errorEntries = int(n);
         return true;
     }},
    {"--no-upgrade-jumper", nullptr, "firmware upgrade not enabled in hardware",
     [](SimCommandLine &c, const QString &) {
         c.options.upgradeJumper = false;
         return true;
     }},
    {"--tftp-port", "PORT", "UDP port of the TFTP server for firmware upgrades (default 69)",
     [](SimCommandLine &c, const QString &v) {
         qint64 p = 0;
         if (!ToInt(v, 1, 65535, p))
             return false;
         // The lower bound of 1 excludes port 0, and the upper bound keeps the cast to quint16
         // from losing bits.
         c.options.tftpPort = quint16(p);
         return true;
     }},
    {"--tftp-fail", nullptr, "fault: the firmware fetch breaks off with a TFTP error after the first block",
     [](SimCommandLine &c, const QString &) {
         c.options.failFetch = true;
         return true;
     }},
    {"--announce", nullptr, "send TAM on its own when warm-up or zero adjustment ends",
     [](SimCommandLine &c, const QString &) {
         c.options.announceStateChanges = true;
         return true;
     }},
    {"--silent", nullptr, "fault: answer nothing",
     [](SimCommandLine &c, const QString &) {
         c.options.silent = true;
         return true;
     }},
    {"--drop", "FRACTION", "fault: share of replies not sent (0..1)",
     [](SimCommandLine &c, const QString &v) { return ToDouble(v, 0, 1, c.options.dropFraction); }},
    {"--corrupt", "FRACTION", "fault: share of replies with a wrong checksum (0..1)",
     [](SimCommandLine &c, const QString &v) { return ToDouble(v, 0, 1, c.options.corruptFraction); }},
    {"--message-every", "SECONDS", "fault: a device text message (TIM) at this period",
     [](SimCommandLine &c, const QString &v) { return ToDouble(v, 0.01, 1e6, c.options.messageEverySeconds); }},
    {"--delay", "MS", "fault: delay of every reply in milliseconds",
     [](SimCommandLine &c, const QString &v) {
         qint64 ms = 0;
         if (!ToInt(v, 0, 600000, ms))
             return false;
         c.options.replyDelayMs = int(ms);
         return true;
     }},
    {"--baud", "RATE", "fault: pace the output at this line rate (8N2, 11 bits per byte)",
     [](SimCommandLine &c, const QString &v) {
         qint64 b = 0;
         if (!ToInt(v, 50, 4000000, b))
             return false;
         c.options.paceBaudRate = int(b);
         return true;
     }},
    {"--seed", "N", "seed of all random choices (default 1)",
     [](SimCommandLine &c, const QString &v) {
         qint64 s = 0;
         // The upper bound is the largest 32-bit unsigned value, so the cast to std::uint32_t
         // never truncates.
         if (!ToInt(v, 0, 4294967295LL, s))
             return false;
         c.options.seed = std::uint32_t(s);
         return true;
     }},
    {"--help", nullptr, "show this text",
     [](SimCommandLine &c, const QString &) {
         c.help = true;
         return true;
     }},
};

} // namespace

bool ParseSimArguments(const QStringList &args, SimCommandLine &out, QString &error)
{
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i], value;
        bool inlineValue = false;
        // A "--name=value" argument is split at its first "=". Requiring eq > 0 keeps an argument
        // that starts with "=" whole, and single-dash arguments are never split. Example:
        // "--drop=0.25" gives the name "--drop" and the value "0.25".
        if (const int eq = name.indexOf(QLatin1Char('=')); eq > 0 && name.startsWith(QLatin1String("--"))) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        // -h is the only short alias.
        if (name == QLatin1String("-h"))
            name = QStringLiteral("--help");
        const Switch *sw = nullptr;
        // Linear search over the table; the names are distinct, so at most one row matches.
        for (const Switch &s : kSwitches)
            if (name == QLatin1String(s.name))
                sw = &s;
        if (!sw) {
            error = QStringLiteral("unknown switch %1").arg(args[i]);
            return false;
        }
        // A switch that takes a value and came without "=" consumes the next argument whatever it
        // looks like, so "--serial --help" sets the serial to "--help".
        if (sw->value && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value (%2)").arg(name, QLatin1String(sw->value));
                return false;
            }
            value = args[++i];
        }
        // Parsing stops at the first failure; switches applied before it stay in out.
        if (!sw->apply(out, value)) {
            error = QStringLiteral("bad value for %1: %2").arg(name, value);
            return false;
        }
    }
    return true;
}

QString SimUsageText()
{
    QString text = QStringLiteral(
        "Usage: kt350-sim [switches]\n"
        "Serves a simulated KT350 instrument on a pseudo-terminal. The first line of the\n"
        "output is the terminal's device path. Stops on SIGINT or SIGTERM.\n\n");
    for (const Switch &s : kSwitches) {
        QString left = QLatin1String(s.name);
        if (s.value)
            left += QLatin1Char(' ') + QLatin1String(s.value);
        // A field width of -32 left-aligns the name and placeholder in a 32-character column, so
        // the help texts line up.
        text += QStringLiteral("  %1 %2\n").arg(left, -32).arg(QLatin1String(s.help));
    }
    return text;
}

QList<SimSwitchInfo> SimSwitches()
{
    QList<SimSwitchInfo> list;
    for (const Switch &s : kSwitches)
        list.push_back({QLatin1String(s.name), s.value ? QLatin1String(s.value) : QString()});
    return list;
}

bool ParseSimSwitchText(const QString &text, SimOptions &out, QString &error)
{
    // splitCommand splits at blanks and keeps double-quoted text together, so an empty or blank
    // text yields no arguments and succeeds without changes.
    const QStringList args = QProcess::splitCommand(text);
    // The parse runs on a copy seeded with out, so out changes only after every switch has passed
    // and the refusal below has not applied.
    SimCommandLine cmd;
    cmd.options = out;
    if (!ParseSimArguments(args, cmd, error))
        return false;
    // --link and --help are parsed like any switch and refused only afterwards, once the whole
    // text is known to be well-formed.
    if (!cmd.linkPath.isEmpty() || cmd.help) {
        error = QStringLiteral("--link and --help belong to kt350-sim only");
        return false;
    }
    out = cmd.options;
    return true;
}

} // namespace kt350::sim
