// The settings vocabulary of the instrument: one row per setting.
#include "sim/SettingsStore.h"

#include <cmath>

namespace kt350::sim {

namespace {

using FK = FieldKind;

// Battery adjustment: the set carries the measured voltage as a count; the instrument
// keeps the difference to its own reading as the offset.
void DeriveBatteryOffset(QStringList &v, const DeriveContext &c)
{
    v[1] = QString::number(v[0].toInt() - c.batteryRaw);
}

void DeriveBarometerOffset(QStringList &v, const DeriveContext &c)
{
    v[1] = QString::number(v[0].toInt() - c.pressureTenths);
}

// Analogue output adjustment: the set carries the voltage measured at the forced full
// output (nominally 10.00 V) in hundredths; the factor is in thousandths.
void DeriveOutputFactor(QStringList &v, const DeriveContext &)
{
    const int measured = v[0].toInt();
    if (measured > 0)
        v[1] = QString::number(std::lround(1000.0 * 1000.0 / measured));
}

constexpr unsigned kShown = field::Shown;
constexpr unsigned kInput = field::Settable;

const SettingRow kRows[] = {
    // User settings.
    {"GSB", "SSB", "TSB", "", types::All, {{FK::Int, 0, 10, "7"}}},
    {"GSE", "SSE", "TSE", "", types::All, {{FK::Int, 0, 1, "1"}}},
    {"GSG", "SSG", "TSG", "", types::All, {{FK::Int, 0, 1, "0"}}},
    {"GSI", "SSI", "TSI", "", types::All, {{FK::Interval, 0, 0, "00:00:10"}}},
    {"GSK", "SSK", "TSK", "", types::All, {{FK::Int, 0, 1, "1"}}},
    {"GSL", "SSL", "TSL", "", types::All, {{FK::Int, 0, 1, "0"}}},
    {"GSM", "SSM", "TSM", "", types::All, {{FK::Duration, 0, 0, "0024:00:00"}}},
    {"GSR", "SSR", "TSR", "", types::All, {{FK::Int, 0, 2, "0"}}},
    {"GSS", "SSS", "TSS", "", types::All, {{FK::Date, 0, 0, "01.03.2025"}, {FK::Time, 0, 0, "08:00:00"}}},
    {"GSY", "SSY", "TSY", "", types::All, {{FK::Int, 0, 1, "0"}}},
    {"GSZ", "SSZ", "TSZ", "", types::All, {{FK::Interval, 0, 0, "01:00:00"}}},
    {"GST", "SST", "TST", "", types::Second, {{FK::Int, 0, 1, "0"}}},
    {"GSO", "SSO", "TSO", "", types::Second, {{FK::Int, 0, 1, "0"}}},
    {"GSA", "SSA", "TSA", "0", types::All, {{FK::Int, 0, 4000, "0"}}},
    {"GSA", "SSA", "TSA", "1", types::All, {{FK::Int, 0, 4000, "4000"}}},
    {"GSA", "SSA", "TSA", "2", types::All, {{FK::Int, 0, 39999, "0"}}},
    {"GSA", "SSA", "TSA", "3", types::All, {{FK::Int, 1, 40000, "100"}}},
    // Communication. Every type has the serial baud rate, though only the first generation
    // lets the operator change it from the system configuration window.
    {"GSC", "SSC", "TSC", "", types::All, {{FK::Baud, 0, 0, "115200"}}},
    {"GSH", "SSH", "TSH", "", types::All, {{FK::Text, 0, 31, "KT350"}}},
    {"GSN", "SSN", "TSN", "", types::All,
     {{FK::IPv4, 0, 0, "192.168.1.50"}, {FK::IPv4, 0, 0, "255.255.255.0"}, {FK::IPv4, 0, 0, "192.168.1.1"}}},
    {"GSU", "SSU", "TSU", "0", types::All,
     {{FK::Int, 0, 255, "0"}, {FK::Int, 0, 99, "0", kShown}, {FK::Int, 0, 1, "1", kShown}}},
    {"GSU", "SSU", "TSU", "1", types::All, {{FK::IPv4, 0, 0, "192.168.1.10"}}},
    {"GCR", "SCR", "TCR", "", types::All, {{FK::Int, 0, 1, "0"}}},
    // Adjustment values.
    {"GCF", "SCF", "TCF", "", types::All, {{FK::Int, 100, 1023, "612"}}},
    {"GCO", "SCO", "TCO", "", types::All, {{FK::Int, 10, 1999, "1450"}}},
    {"GCC", "SCC", "TCC", "", types::All, {{FK::Int, 10, 1999, "650"}}},
    {"GCB", "SCB", "TCB", "", types::All, {{FK::Int, 64, 1063, "797"}, {FK::Int, 0, 0, "0", kShown}},
     DeriveBatteryOffset},
    {"GCD", "SCD", "TCD", "", types::All,
     {{FK::Date, 0, 0, "01.06.2026"}, {FK::Time, 0, 0, "00:00:00"}, {FK::Int, 0, 999999, "2000"}}},
    {"GCA", "SCA", "TCA", "", types::Second, {{FK::Int, 8000, 13000, "10132"}, {FK::Int, 0, 0, "0", kShown}},
     DeriveBarometerOffset},
    {"GCL", "SCL", "TCL", "", types::Second, {{FK::Date, 0, 0, "15.03.2025"}, {FK::Time, 0, 0, "10:30:00"}}},
    {"GCE", "SCE", "TCE", "0", types::Second, {{FK::Int, 1, 1500, "1000", kInput}, {FK::Int, 0, 0, "1000", kShown}},
     DeriveOutputFactor},
    {"GCE", "SCE", "TCE", "1", types::Second, {{FK::Int, 1, 1500, "1000", kInput}, {FK::Int, 0, 0, "1000", kShown}},
     DeriveOutputFactor},
    // Measured-value correction, stored as 50 + percent / 2 (30..70).
    {"GCM", "SCM", "TCM", "0;0", types::All, {{FK::Int, 30, 70, "50"}}},
    {"GCM", "SCM", "TCM", "0;1", types::All, {{FK::Int, 30, 70, "51"}}},
    {"GCM", "SCM", "TCM", "1;0", types::All, {{FK::Int, 30, 70, "49"}}},
    {"GCM", "SCM", "TCM", "1;1", types::All, {{FK::Int, 30, 70, "50"}}},
    // Debug output switches.
    {"GMD", "SMD", "TMD", "", types::All, {{FK::Int, 0, 255, "0"}}},
};

} // namespace

std::span<const SettingRow> SettingRows()
{
    return kRows;
}

} // namespace kt350::sim
