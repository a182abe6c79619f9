// Service counters, memory cells and the manual-mode hardware of the simulated instrument.
#include "sim/InstrumentModel.h"

#include <algorithm>

namespace kt350::sim {

namespace {

// A telegram counts as a set when its command starts with S. Any other command is answered as a
// read.
bool IsSet(const Request &r)
{
    return r.command.startsWith(QLatin1Char('S'));
}

// The reply name swaps the first letter for T, so GHE and SHE both reply as THE.
QString ReplyOf(const Request &r)
{
    return QLatin1Char('T') + r.command.mid(1);
}

// The bounds are qint64, so the range check happens before the narrowing cast to int. Values
// outside [lo, hi] inclusive give nullopt.
std::optional<int> IntIn(const QString &text, qint64 lo, qint64 hi)
{
    const auto v = ParseInteger(text);
    if (!v || *v < lo || *v > hi)
        return std::nullopt;
    return int(*v);
}

} // namespace

QString InstrumentModel::onCounter(const Request &r)
{
    // The third letter of the command picks the counter. Any letter other than S, O and C falls
    // through to the pre-amplifier number.
    const QChar which = r.command[2];
    const QString arg = r.field(0);
    if (which == QLatin1Char('S')) { // serial number
        // A serial is kept only when 1 to 15 characters remain after trimming. Otherwise the set
        // is ignored and the current serial is returned.
        if (IsSet(r) && !arg.trimmed().isEmpty() && arg.trimmed().size() <= 15)
            identity_.serial = arg.trimmed();
        return ReplyBody(ReplyOf(r), {identity_.serial});
    }
    if (which == QLatin1Char('O')) { // operating-hour counter; a set takes hours or h:m:s
        if (IsSet(r)) {
            const auto hms = ParseHms(arg, 999999);
            const auto hours = IntIn(arg, 0, 999999);
            // When the text parses as h:m:s, that reading wins over plain hours. The target is
            // reduced by the part of operatingSeconds(now) not coming from the base. For example,
            // a target of 36000 s with that part at 500 s leaves a base of 35500.
            if (hms || hours)
                operatingBase_ = (hms ? *hms : qint64(*hours) * 3600) - (operatingSeconds(r.now) - operatingBase_);
        }
        // The reply gives whole hours, truncated.
        return ReplyBody(ReplyOf(r), {QString::number(operatingSeconds(r.now) / 3600)});
    }
    if (which == QLatin1Char('C')) { // shutter travels
        // The value is parsed even for a read, but it is stored only on a set.
        if (const auto v = IntIn(arg, 0, 999999999); IsSet(r) && v)
            service_.shutterTravels = *v;
        return ReplyBody(ReplyOf(r), {QString::number(service_.shutterTravels)});
    }
    // 'P': pre-amplifier number
    if (const auto v = IntIn(arg, 1, 999999999); IsSet(r) && v)
        identity_.preAmpNumber = *v;
    // Pre-amplifier numbers start at 1, while the other counters accept 0.
    return ReplyBody(ReplyOf(r), {QString::number(identity_.preAmpNumber)});
}

QString InstrumentModel::onAdjustCounters(const Request &r)
{
    // Second-generation units have ten adjustment counters and older ones six. The reply always
    // lists exactly that many.
    const int count = identity_.secondGeneration() ? 10 : 6;
    if (IsSet(r) && r.fields.size() >= 6) {
        // Values go into a copy first, so one bad field leaves every counter unchanged.
        std::array<int, 10> next = service_.adjustCounters;
        bool ok = true;
        // An older unit sent ten fields takes min(6, 10) = 6. A second-generation unit sent eight
        // fields takes min(10, 6) = 6, so counters 6 to 9 keep their values.
        const int given = std::min<int>(count, int(r.fields.size()) >= 10 ? 10 : 6);
        for (int i = 0; i < given && ok; ++i) {
            const auto v = IntIn(r.fields[i], 0, 99999);
            ok = v.has_value();
            if (ok)
                next[std::size_t(i)] = *v;
        }
        if (ok)
            service_.adjustCounters = next;
    }
    QStringList f;
    for (int i = 0; i < count; ++i)
        f << QString::number(service_.adjustCounters[std::size_t(i)]);
    return ReplyBody(QStringLiteral("THA"), f);
}

QString InstrumentModel::onCalibration(const Request &r)
{
    // The same cells as GCM/SCM (50 + percent / 2).
    const auto p = IntIn(r.field(0), 0, 1), range = IntIn(r.field(1), 0, 1);
    if (!p || !range)
        return ReplyBody(QStringLiteral("THM"), {QStringLiteral("-1")});
    // The telegram is rebuilt as GCM or SCM so the settings store applies its own validation and
    // derive rules for that row.
    Request cell;
    cell.command = IsSet(r) ? QStringLiteral("SCM") : QStringLiteral("GCM");
    cell.fields = QStringList{QString::number(*p), QString::number(*range), r.field(2)};
    cell.now = r.now;
    // The store's reply is discarded and the answer is read back from TCM;p;range, so a rejected
    // set shows the unchanged value.
    settings_.handle(cell, deriveContext(r.now));
    const QString key = QStringLiteral("TCM;%1;%2").arg(*p).arg(*range);
    return ReplyBody(QStringLiteral("THM"), {QString::number(*p), QString::number(*range), settings_.value(key, 0)});
}

QString InstrumentModel::onMemory(const Request &r)
{
    // The third letter E selects the EEPROM. Any other letter uses the RAM cells.
    MemoryCells &cells = r.command[2] == QLatin1Char('E') ? service_.eeprom : service_.ram;
    const auto address = ParseInteger(r.field(0));
    // A set with a value that does not parse, or an address outside the memory, answers -1 without
    // a read-back.
    if (address && IsSet(r)) {
        const auto value = ParseInteger(r.field(1));
        if (!value || !cells.write(*address, *value))
            return ReplyBody(ReplyOf(r), {QStringLiteral("-1")});
    }
    // Only the low byte is kept on write, so writing 300 reads back as 44.
    const auto value = address ? cells.read(*address) : std::nullopt;
    if (!value)
        return ReplyBody(ReplyOf(r), {QStringLiteral("-1")});
    return ReplyBody(ReplyOf(r), {QString::number(*address), QString::number(*value)});
}

QString InstrumentModel::onOffsets(const Request &r)
{
    const auto p = IntIn(r.field(0), 0, 1);
    if (!p)
        return ReplyBody(QStringLiteral("THV"), {QStringLiteral("-1")});
    PreAmpOffsets &o = service_.offsets[std::size_t(*p)];
    if (IsSet(r)) {
        // Both values must lie in 0..4095, or neither is stored. The per-range offsets are only
        // reported here.
        const auto off = IntIn(r.field(1), 0, 4095), on = IntIn(r.field(2), 0, 4095);
        if (off && on) {
            o.relayOff = *off;
            o.relayOn = *on;
        }
    }
    QStringList f{QString::number(*p), QString::number(o.relayOff), QString::number(o.relayOn)};
    for (int v : o.perRange)
        f << QString::number(v);
    return ReplyBody(QStringLiteral("THV"), f);
}

QString InstrumentModel::onOutputs(const Request &r)
{
    if (IsSet(r)) {
        const auto neg = IntIn(r.field(0), 0, 4095), pos = IntIn(r.field(1), 0, 4095);
        if (neg && pos) {
            service_.outputNeg = *neg;
            service_.outputPos = *pos;
        }
    }
    // The value is zero-padded to four digits, so 403 becomes 0403.
    const auto four = [](int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); };
    return ReplyBody(QStringLiteral("TMA"), {four(service_.outputNeg), four(service_.outputPos)});
}

QString InstrumentModel::onRange(const Request &r)
{
    const auto p = IntIn(r.field(0), 0, 1);
    if (!p)
        return ReplyBody(QStringLiteral("TMR"), {QStringLiteral("-1")});
    // Codes 0..7 fix a range, and 8 restores automatic ranging.
    if (const auto code = IntIn(r.field(1), 0, ServiceState::kAutoRange); IsSet(r) && code)
        service_.range[std::size_t(*p)] = *code;
    return ReplyBody(QStringLiteral("TMR"), {QString::number(*p), QString::number(service_.range[std::size_t(*p)])});
}

QString InstrumentModel::onFan(const Request &r)
{
    if (const auto on = IntIn(r.field(0), 0, 1); IsSet(r) && on)
        service_.fanOn = *on == 1;
    const QString on = service_.fanOn ? QStringLiteral("1") : QStringLiteral("0");
    // The fan state is sent twice in the reply.
    return ReplyBody(QStringLiteral("TMF"), {on, on});
}

QString InstrumentModel::onShutter(const Request &r)
{
    if (const auto open = IntIn(r.field(0), 0, 1); IsSet(r) && open) {
        // Each change of position counts one travel. With no override, the comparison treats the
        // shutter as closed, so an open request counts a travel.
        if (*open != (service_.shutterOverride.value_or(0) == ServiceState::kShutterOpen ? 1 : 0))
            ++service_.shutterTravels;
        service_.shutterOverride = *open ? ServiceState::kShutterOpen : ServiceState::kShutterClosed;
    }
    // Without an override, the shutter reads closed during zero adjustment and warm-up and open in
    // every other mode.
    int position = ServiceState::kShutterOpen;
    if (service_.shutterOverride)
        position = *service_.shutterOverride;
    else if (opState_.mode() == state::ZeroAdjust || opState_.mode() == state::WarmUp)
        position = ServiceState::kShutterClosed;
    return ReplyBody(QStringLiteral("TMS"), {QString::number(position)});
}

} // namespace kt350::sim
