// Identity, operating state, clock, climate and live values of the simulated instrument.
#include "sim/InstrumentModel.h"

#include <algorithm>
#include <cmath>

namespace kt350::sim {

namespace {

QString Num(qint64 v)
{
    return QString::number(v);
}

// Dew point in tenths of a degree (Magnus formula), as the climate module reports it.
int DewPointTenths(int tempTenths, int humTenths)
{
    // Humidity is clamped to at least 1 % so the logarithm stays finite. For 20.0 °C and 50.0 %: g
    // = ln 0.5 + 352.4/263.12 ≈ 0.646, and 243.12·0.646/16.974 ≈ 9.26 °C, which is returned as 93.
    const double t = tempTenths / 10.0, rh = std::max(1.0, humTenths / 10.0);
    const double g = std::log(rh / 100.0) + 17.62 * t / (243.12 + t);
    return int(std::lround(10.0 * 243.12 * g / (17.62 - g)));
}

} // namespace

QString InstrumentModel::onGID(const Request &)
{
    return ReplyBody(QStringLiteral("TID"), identity_.tidFields());
}

QString InstrumentModel::onGIS(const Request &r)
{
    const bool climate = options_.climateModule;
    // After the state, fault and raw battery words come two fixed zeros. Next is 1 when a climate
    // module is fitted and the unit is not warming up, then 1 when a module is fitted.
    QStringList f{FormatHms(operatingSeconds(r.now), 2), Num(stateWord(r.now)), Num(faultWord(r.now)),
                  Num(batteryRaw(r.now)), QStringLiteral("0"), QStringLiteral("0"),
                  Num(climate && opState_.mode() != state::WarmUp ? 1 : 0), Num(climate ? 1 : 0)};
    // Second-generation units append three fields. The first is 1 with a climate module and 2
    // without.
    if (identity_.secondGeneration())
        f << Num(climate ? 1 : 2) << Num(hasBarometer() ? 1 : 0) << Num(batteryPercent(r.now));
    return ReplyBody(QStringLiteral("TIS"), f);
}

QString InstrumentModel::onGMH(const Request &r)
{
    const Climate air = climateNow(r.now);
    // Without a climate module, temperature, humidity and dew point read 0. Pressure still comes
    // from the air values when a barometer is present.
    const Climate c = options_.climateModule ? air : Climate{};
    const int dew = options_.climateModule ? DewPointTenths(c.temperatureTenthsC, c.humidityTenths) : 0;
    const int pressure = hasBarometer() ? air.pressureTenths : 0;
    const bool f = fahrenheit();
    // Only the temperature is converted to Fahrenheit. The dew point stays in Celsius tenths, here
    // and in GMV.
    QStringList fields{Num(f ? ToFahrenheitTenths(c.temperatureTenthsC) : c.temperatureTenthsC),
                       Num(c.humidityTenths), Num(dew)};
    if (identity_.secondGeneration())
        fields << Num(pressure) << Num(options_.climateModule ? 1 : 0) << Num(f ? 1 : 0);
    return ReplyBody(QStringLiteral("TMH"), fields);
}

QString InstrumentModel::onSAM(const Request &r)
{
    const auto mode = ParseInteger(r.field(0));
    // A mode the state machine accepts also drops any SMS shutter override. The reply always
    // carries the current state word.
    if (mode && opState_.request(int(*mode), r.now))
        service_.shutterOverride.reset();
    return ReplyBody(QStringLiteral("TAM"), {Num(stateWord(r.now))});
}

QString InstrumentModel::onSAR(const Request &r)
{
    const auto on = ParseInteger(r.field(0));
    // Recording switches only on 0 or 1 that differs from the current state, so a repeated request
    // changes nothing.
    if (on && (*on == 0 || *on == 1) && bool(*on) != files_.recording())
        setRecording(*on == 1, r.now);
    return ReplyBody(QStringLiteral("TAR"), {Num(files_.recording() ? 1 : 0)});
}

QString InstrumentModel::onGSD(const Request &r)
{
    const TDateTime t = deviceClock(r.now);
    return ReplyBody(QStringLiteral("TSD"), {FormatDate(t), FormatTime(t)});
}

QString InstrumentModel::onSSD(const Request &r)
{
    const auto date = ParseDate(r.field(0));
    const auto time = ParseTimeOfDay(r.field(1));
    // Only the difference from the host time is stored. A date or time that does not parse leaves
    // the clock as it was.
    if (date && time)
        clockOffset_ = *date + *time - r.now;
    return onGSD(r);
}

QString InstrumentModel::onGMV(const Request &r)
{
    const int word = stateWord(r.now);
    const bool measuring = opState_.mode() == state::Measuring;
    const IonPair ions = measuring ? live_.ions(deviceClock(r.now)) : IonPair{};
    int values[2] = {ions.negative, ions.positive};
    int ranges[2] = {7, 7};
    for (int p = 0; p < 2; ++p) {
        const int fixed = service_.range[std::size_t(p)];
        // A fixed range clips the value to that range's full scale. Otherwise the smallest range
        // holding the value is chosen.
        if (fixed < ServiceState::kAutoRange) {
            ranges[p] = fixed;
            values[p] = std::min(values[p], LiveValues::fullScale(fixed));
        } else {
            ranges[p] = LiveValues::autoRange(values[p]);
        }
    }
    // Ion values are zero-padded to eight digits, so 1234 becomes 00001234.
    const auto padded = [](int v) { return QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')); };
    QStringList f{Num(word), padded(values[0]), Num(ranges[0]), QStringLiteral("0"), padded(values[1]), Num(ranges[1])};
    const bool climate = options_.climateModule;
    const Climate air = climateNow(r.now);
    const Climate c = climate ? air : Climate{};
    const int temp = fahrenheit() ? ToFahrenheitTenths(c.temperatureTenthsC) : c.temperatureTenthsC;
    // Older units add temperature and humidity only when the module is fitted. Second-generation
    // units always send six more fields, with presence flags and zeros for missing readings.
    if (!identity_.secondGeneration()) {
        if (climate)
            f << Num(temp) << Num(c.humidityTenths);
    } else {
        const bool barometer = hasBarometer();
        f << Num(climate ? 1 : 0) << Num(temp) << Num(c.humidityTenths)
          << Num(climate ? DewPointTenths(c.temperatureTenthsC, c.humidityTenths) : 0) << Num(barometer ? 1 : 0)
          << Num(barometer ? air.pressureTenths : 0);
    }
    return ReplyBody(QStringLiteral("TMV"), f);
}

QString InstrumentModel::onMacGet(const Request &r)
{
    // GCN replies TCN, and any other read routed here replies TIA.
    const QString reply = r.command == QLatin1String("GCN") ? QStringLiteral("TCN") : QStringLiteral("TIA");
    return ReplyBody(reply, {mac_});
}

QString InstrumentModel::onMacSet(const Request &r)
{
    // The set carries the last three bytes in decimal; the first three are the maker's.
    QStringList bytes = mac_.split(QLatin1Char(':'));
    // Fewer than three fields, or any byte outside 0..255, leaves the address unchanged. Bytes are
    // written as two upper-case hex digits, so 10 becomes 0A.
    bool ok = r.fields.size() >= 3;
    for (int i = 0; i < 3 && ok; ++i) {
        const auto v = ParseInteger(r.fields[i]);
        ok = v && *v >= 0 && *v <= 255;
        if (ok)
            bytes[3 + i] = QStringLiteral("%1").arg(int(*v), 2, 16, QLatin1Char('0')).toUpper();
    }
    if (ok)
        mac_ = bytes.join(QLatin1Char(':'));
    // SCN replies TCN, and other sets reply THN.
    const QString reply = r.command == QLatin1String("SCN") ? QStringLiteral("TCN") : QStringLiteral("THN");
    return ReplyBody(reply, {mac_});
}

} // namespace kt350::sim
