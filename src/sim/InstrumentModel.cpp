/*
 * Implements the simulated instrument's behaviour over time. Each received line and each tick
 * first advances time-driven state: the operating state, and the scheduled recording start and
 * stop. A request then goes to the settings store first, then to the command table filtered by
 * device kind. Anything still unanswered gets a TER error telegram. Spontaneous output (TAM
 * announcements and TIM texts) is queued and flushed by tick. Battery, climate, operating seconds
 * and the fault word are computed from the time passed in rather than stored. The upgrade request
 * is handed out once, and its result comes back through finishUpgrade.
 */
#include "sim/InstrumentModel.h"

#include "core/Cp1252.h"
#include "link/Telegram.h"

#include <algorithm>
#include <cmath>

namespace kt350::sim {

namespace {

constexpr unsigned kAllTypes = types::All;
constexpr unsigned kFirstGen = types::First;
constexpr unsigned kSecondGen = types::Second;

// Only the last three bytes vary. They come from a hash of the serial, so the same serial always
// gives the same address, with each byte as two upper-case hex digits.
QString MacOf(const QString &serial)
{
    const std::uint64_t h = Mix(qHash(serial));
    return QStringLiteral("00:50:C2:%1:%2:%3")
        .arg(int(h & 0xFF), 2, 16, QLatin1Char('0'))
        .arg(int((h >> 8) & 0xFF), 2, 16, QLatin1Char('0'))
        .arg(int((h >> 16) & 0xFF), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

std::span<const InstrumentModel::Command> InstrumentModel::commands()
{
    using M = InstrumentModel;
    // Built once. A get/set pair shares one handler, which has to tell the two apart by the
    // request's command. The MAC commands exist under different names for first- and
    // second-generation kinds. dispatch takes the first row whose name matches and whose mask
    // contains the kind's bit.
    static const Command kCommands[] = {
        {"GID", &M::onGID, kAllTypes},           {"GIS", &M::onGIS, kAllTypes},
        {"GMH", &M::onGMH, kAllTypes},           {"SAM", &M::onSAM, kAllTypes},
        {"SAR", &M::onSAR, kAllTypes},           {"GSD", &M::onGSD, kAllTypes},
        {"SSD", &M::onSSD, kAllTypes},           {"GMV", &M::onGMV, kAllTypes},
        {"GCN", &M::onMacGet, kFirstGen},      {"SCN", &M::onMacSet, kFirstGen},
        {"GIA", &M::onMacGet, kSecondGen},     {"SHN", &M::onMacSet, kSecondGen},
        {"GDF", &M::onGDF, kAllTypes},           {"GDR", &M::onGDR, kAllTypes},
        {"SDU", &M::onSDU, kAllTypes},           {"SDA", &M::onSDA, kAllTypes},
        {"GIN", &M::onGIN, kSecondGen},        {"GIE", &M::onGIE, kSecondGen},
        {"OYB", &M::onOYB, kSecondGen},        {"SMU", &M::onSMU, kAllTypes},
        {"GHS", &M::onCounter, kAllTypes},       {"SHS", &M::onCounter, kAllTypes},
        {"GHO", &M::onCounter, kAllTypes},       {"SHO", &M::onCounter, kAllTypes},
        {"GHC", &M::onCounter, kAllTypes},       {"SHC", &M::onCounter, kAllTypes},
        {"GHP", &M::onCounter, kAllTypes},       {"SHP", &M::onCounter, kAllTypes},
        {"GHA", &M::onAdjustCounters, kAllTypes}, {"SHA", &M::onAdjustCounters, kAllTypes},
        {"GHM", &M::onCalibration, kAllTypes},   {"SHM", &M::onCalibration, kAllTypes},
        {"GHE", &M::onMemory, kAllTypes},        {"SHE", &M::onMemory, kAllTypes},
        {"GHR", &M::onMemory, kAllTypes},        {"SHR", &M::onMemory, kAllTypes},
        {"GHV", &M::onOffsets, kAllTypes},       {"SHV", &M::onOffsets, kAllTypes},
        {"GMA", &M::onOutputs, kAllTypes},       {"SMA", &M::onOutputs, kAllTypes},
        {"GMR", &M::onRange, kAllTypes},         {"SMR", &M::onRange, kAllTypes},
        {"GMF", &M::onFan, kAllTypes},           {"SMF", &M::onFan, kAllTypes},
        {"GMS", &M::onShutter, kAllTypes},       {"SMS", &M::onShutter, kAllTypes},
    };
    return kCommands;
}

// The initializers read the parameter options, not options_, so the order of initialization does
// not matter for them. operatingBase_ is 1234 h 56 min 7 s, that is 4,445,767 s.
InstrumentModel::InstrumentModel(const SimOptions &options, TDateTime start)
    : options_(options)
    , identity_(MakeIdentity(options))
    , opState_({options.warmUpSeconds, options.zeroSeconds, options.systemTestSeconds}, start)
    , live_(options.seed)
    , settings_(options.kind)
    , files_(options.kind, options.climateModule, options.seed)
    , service_(options.seed)
    , mac_(MacOf(identity_.serial))
    , start_(start)
    , operatingBase_(1234 * 3600 + 56 * 60 + 7)
    , lastAdvance_(start)
{
    // Only later reads of options_.climateModule see false for the tester; files_ was already
    // built from the parameter.
    if (options_.kind == DeviceKind::PreAmpTester)
        options_.climateModule = false;
    // Field 2 of the TSU;0 row mirrors the upgrade-jumper option as "1" or "0". finishUpgrade
    // writes field 1.
    settings_.setValue(QStringLiteral("TSU;0"), 2, options.upgradeJumper ? QStringLiteral("1") : QStringLiteral("0"));
    if (options.preloadFiles)
        files_.preload(start);
    // A negative count selects the jittered history; zero or more gives exactly that many entries
    // through fill.
    if (options.errorEntries < 0)
        errors_.preload(start, operatingBase_, options.seed);
    else
        errors_.fill(options.errorEntries, start, operatingBase_);
}

InstrumentModel::Lines InstrumentModel::handleLine(const QByteArray &line, TDateTime now)
{
    // Advancing first makes the reply reflect the state at now.
    advance(now);
    QByteArray raw = line;
    // Strips any trailing run of CR and LF before the checksum check.
    while (!raw.isEmpty() && (raw.endsWith('\r') || raw.endsWith('\n')))
        raw.chop(1);
    const LineCheck check = CheckReceivedLine(FromCp1252(raw));
    Request request;
    // Bad checksums, other line kinds and unparsable requests all get no reply at all.
    if (check.kind != LineKind::Reply || !ParseRequest(check.body, request))
        return {};
    if (request.command.startsWith(QLatin1Char('T')))
        return {}; // a reply echoed back to the instrument
    request.now = now;
    const QString body = dispatch(request);
    // An empty body from a handler means no reply line.
    if (body.isEmpty())
        return {};
    return {FrameTelegram(body)};
}

QString InstrumentModel::dispatch(const Request &request)
{
    // A command the settings store answers never reaches the table, even if it is listed there
    // too.
    const QString settingReply = settings_.handle(request, deriveContext(request.now));
    if (!settingReply.isEmpty())
        return settingReply;
    // The masks in the table are tested against 1 << the numeric kind.
    const unsigned bit = 1u << unsigned(options_.kind);
    for (const Command &c : commands())
        if ((c.devices & bit) && request.command == QLatin1String(c.name))
            return (this->*c.handler)(request);
    // Unknown to this instrument: an error telegram naming the command.
    return ReplyBody(QStringLiteral("TER"), {request.command, QStringLiteral("1")});
}

InstrumentModel::Lines InstrumentModel::tick(TDateTime now)
{
    advance(now);
    Lines out;
    // Bodies go out before texts. Both lists are cleared, so each item is sent exactly once. TIM
    // lines are built directly rather than through FrameTelegram.
    for (const QString &body : pendingBodies_)
        out.push_back(FrameTelegram(body));
    for (const QString &text : pendingTexts_)
        out.push_back(ToCp1252(QStringLiteral("TIM;") + text + QStringLiteral(";\r\n")));
    pendingBodies_.clear();
    pendingTexts_.clear();
    return out;
}

void InstrumentModel::postTextMessage(const QString &text)
{
    pendingTexts_ << text;
}

void InstrumentModel::advanceState(TDateTime now)
{
    // On a reported state change the shutter override is dropped. The TAM body comes from
    // stateWord, which runs advance again at the same now.
    if (opState_.advance(now)) {
        service_.shutterOverride.reset();
        if (options_.announceStateChanges)
            pendingBodies_ << ReplyBody(QStringLiteral("TAM"), {QString::number(stateWord(now))});
    }
}

void InstrumentModel::advance(TDateTime now)
{
    advanceState(now);
    // Recording by the schedule (start mode 1: at the clock time, 2: zero adjustment first).
    const int mode = settings_.intValue(QStringLiteral("TSR"), 0);
    const auto startDate = ParseDate(settings_.value(QStringLiteral("TSS"), 0));
    const auto startTime = ParseTimeOfDay(settings_.value(QStringLiteral("TSS"), 1));
    const TDateTime previous = deviceClock(lastAdvance_), current = deviceClock(now);
    // Starts only when no recording is running and both date and time parse.
    if (mode > 0 && startDate && startTime && !files_.recording()) {
        const TDateTime at = *startDate + *startTime;
        // The window (previous, current] fires once as the device clock passes the start, however
        // sparse the calls. lastAdvance_ starts at start_, so a start time before that never
        // fires.
        if (previous < at && at <= current) {
            // The instrument is asked only now and then: it started when its clock passed
            // the start time, and a zero adjustment begun then may be over by now.
            const TDateTime startedAt = now - (current - at);
            opState_.request(mode == 2 ? state::ZeroAdjust : state::Measuring, startedAt);
            setRecording(true, startedAt);
            const auto duration = ParseHms(settings_.value(QStringLiteral("TSM"), 0), 9999);
            // A zero or unparsable TSM duration means no automatic stop.
            autoStopAt_ = duration && *duration > 0 ? startedAt + double(*duration) * kSecond : 0;
            // Advances again so a zero adjustment begun at startedAt that is already over by now
            // moves on.
            advanceState(now);
        }
    }
    if (autoStopAt_ > 0 && now >= autoStopAt_) {
        // The stop is recorded at the planned end, not at the late now.
        setRecording(false, autoStopAt_);
        autoStopAt_ = 0;
    }
    // lastAdvance_ never moves back, so an earlier now cannot reopen a start window.
    lastAdvance_ = std::max(lastAdvance_, now);
}

void InstrumentModel::setRecording(bool on, TDateTime now)
{
    if (on) {
        const auto interval = ParseHms(settings_.value(QStringLiteral("TSI"), 0), 99);
        // The interval falls back to 10 when TSI is missing or zero; the last argument is 1 for
        // Fahrenheit.
        files_.startRecording(deviceClock(now), interval && *interval > 0 ? int(*interval) : 10, fahrenheit() ? 1 : 0);
    } else {
        files_.stopRecording(deviceClock(now));
        // Any stop also cancels a pending automatic stop.
        autoStopAt_ = 0;
    }
}

int InstrumentModel::stateWord(TDateTime now)
{
    advance(now);
    return opState_.mode() | (files_.recording() ? state::Recording : 0);
}

int InstrumentModel::faultWord(TDateTime now) const
{
    int word = 0;
    // 680 raw is about 10.6 V; with a zero TCB offset this is reached after about 91.6 hours.
    if (batteryRaw(now) < 680)
        word |= 1 << 13; // battery discharged
    // Bit 14 is set only while measuring.
    if (!service_.fanOn && opState_.mode() == state::Measuring)
        word |= 1 << 14; // fan does not turn
    return word;
}

qint64 InstrumentModel::operatingSeconds(TDateTime now) const
{
    // One operating second per elapsed second since start_, floored: 1.5 s later gives base + 1.
    return operatingBase_ + qint64(std::floor((now - start_) * 86400.0));
}

int InstrumentModel::batteryRaw(TDateTime now) const
{
    const double hours = std::max(0.0, (now - start_) * 24.0);
    const double volts = std::max(10.0, 12.45 - 0.02 * hours);
    // Voltage falls 0.02 V per hour from 12.45 V and stops at 10 V. It is scaled by 64 and then
    // the TCB field 1 offset is added. At 50 h that is 11.45 × 64 = 732.8, rounded to 733 plus the
    // offset.
    return int(std::lround(volts * 64.0)) + settings_.intValue(QStringLiteral("TCB"), 1);
}

int InstrumentModel::batteryPercent(TDateTime now) const
{
    const double volts = batteryRaw(now) / 64.0;
    // Linear from 10.5 V to 12.6 V: at start, 12.45 V gives 1.95 / 2.1 → 93 %.
    return std::clamp(int(std::lround((volts - 10.5) / (12.6 - 10.5) * 100.0)), 0, 100);
}

Climate InstrumentModel::climateNow(TDateTime now) const
{
    Climate c = live_.climate(deviceClock(now));
    c.pressureTenths += settings_.intValue(QStringLiteral("TCA"), 1);
    return c;
}

bool InstrumentModel::fahrenheit() const
{
    // Fahrenheit applies only to second-generation kinds with TST field 0 above 0.
    return identity_.secondGeneration() && settings_.intValue(QStringLiteral("TST"), 0) > 0;
}

DeriveContext InstrumentModel::deriveContext(TDateTime now) const
{
    DeriveContext c;
    // Hands the settings store readings without the TCB and TCA offsets.
    c.batteryRaw = batteryRaw(now) - settings_.intValue(QStringLiteral("TCB"), 1);
    c.pressureTenths = live_.climate(deviceClock(now)).pressureTenths;
    return c;
}

std::optional<UpgradeRequest> InstrumentModel::takeUpgradeRequest()
{
    auto r = upgradeRequest_;
    // Reset so a second call returns nothing until a new request is stored.
    upgradeRequest_.reset();
    return r;
}

void InstrumentModel::finishUpgrade(bool ok, const QByteArray &image, const QString &failure, TDateTime now)
{
    upgradeRunning_ = false;
    const QString tsu = QStringLiteral("TSU;0");
    // An ok result with an empty image counts as a failure; an empty failure text is reported as
    // "leere Datei".
    if (ok && !image.isEmpty()) {
        identity_.firmware = VersionOfImage(image, identity_.firmware);
        settings_.setValue(tsu, 1, QStringLiteral("0"));
        postTextMessage(QStringLiteral("Firmwareupgrade beendet, Version %1").arg(identity_.firmware));
        setRecording(false, now);
        // A successful upgrade stops any recording and restarts the operating state at now.
        opState_.restart(now);
    } else {
        settings_.setValue(tsu, 1, QStringLiteral("1"));
        postTextMessage(QStringLiteral("Firmwareupgrade fehlgeschlagen: %1")
                            .arg(failure.isEmpty() ? QStringLiteral("leere Datei") : failure));
    }
}

} // namespace kt350::sim
