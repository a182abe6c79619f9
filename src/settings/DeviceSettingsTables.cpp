// The tables of the device settings window, as data.

#include "settings/DeviceSettingsTables.h"

#include "settings/BindingEngine.h"
#include "settings/SysInfoConverters.h"
#include "core/Utf8Text.h"
#include "core/UiText.h"

#include <initializer_list>

namespace kt350 {

namespace {

// One bound control per row: its calculation type, its ini key and the reply token handed to
// AddBinding.
struct BindingData {
    Dc control;
    int calcType;
    const char *iniKey; // empty: none
    // The values of a shared reply use different tokens, for example the start date 2 and the
    // start time 3 in TSS.
    int rxToken;
};

// Row i is binding i; the order rows refer to these numbers.
const BindingData kBindings[] = {
    {Dc::cbZeroAtStart, CalcCheck, "ZeroingAtStart", 2},            // 0
    {Dc::cbNullIntervall, CalcCheck, "ZeroingInterEnable", 2},      // 1
    {Dc::iseAutNullInter, CalcTimeOfDay, "ZeroingInterval", 2},     // 2
    {Dc::tsDisplay, CalcSpinPosition, "DisplayBrightness", 2},      // 3
    {Dc::tsKTLanguage, CalcSpinPosition, "Languages", 2},           // 4
    {Dc::cbKeyBeep, CalcCheck, "BeepOnKey", 2},                     // 5
    {Dc::cbEventBeep, CalcCheck, "BeepOnEvent", 2},                 // 6
    {Dc::eAnaSpannungMax, CalcVolts, "AnaOutVoltMax", 3},           // 7
    {Dc::eAnaSpannungMin, CalcVolts, "AnaOutVoltMin", 3},           // 8
    {Dc::eIonenMax, CalcText, "AnaOutIONMax", 3},                   // 9
    {Dc::eIonenMin, CalcText, "AnaOutIONMin", 3},                   // 10
    {Dc::tsStartMode, CalcSpinPosition, "RecordMode", 2},           // 11
    {Dc::dtpStartDate, CalcDate, "MemoyStartDate", 2},              // 12
    {Dc::iseStartTime, CalcTimeOfDay, "MemoyStartTime", 3},         // 13
    {Dc::iseDuration, CalcDuration, "MemoryDuration", 2},           // 14
    {Dc::iseMeasInt, CalcInterval, "MemInterTime", 2},              // 15
    {Dc::dtpKTDate, CalcDate, "", 2},                               // 16
    {Dc::iseKTTime, CalcTimeOfDay, "", 3},                          // 17
    {Dc::panKTVersion, CalcText, "", 3},                            // 18
    {Dc::panOSVersion, CalcText, "", 4},                            // 19
    {Dc::eAnaStromMax, CalcMilliamps, "", 3},                       // 20
    {Dc::eAnaStromMin, CalcMilliamps, "", 3},                       // 21
    {Dc::tsKTTempUnit, CalcSpinPosition, "TempUnit", 2},            // 22
    {Dc::cbAutoOff, CalcCheck, "AutoOff", 2},                       // 23
};

// One order: the text sent, the reply it expects, the bindings sent with it (txvc) and the
// bindings the reply fills (rxvc). Rows 0 to 31 come in pairs, an even read and an odd write of
// the same bindings. The SSA replies also fill the milliampere bindings 20 and 21, though only the
// volts bindings 7 and 8 are sent.
struct OrderData {
    const char *tx;
    const char *rx;
    std::initializer_list<int> txvc;
    std::initializer_list<int> rxvc;
};

// Row i is order row i; its index is the tag of its order.
const OrderData kOrders[] = {
    {"GSD", "TSD", {}, {16, 17}},           // 0
    {"SSD", "TSD", {16, 17}, {16, 17}},     // 1
    {"GSA;0", "TSA;0", {}, {8, 21}},        // 2
    {"SSA;0", "TSA;0", {8}, {8, 21}},       // 3
    {"GSA;1", "TSA;1", {}, {7, 20}},        // 4
    {"SSA;1", "TSA;1", {7}, {7, 20}},       // 5
    {"GSA;3", "TSA;3", {}, {9}},            // 6
    {"SSA;3", "TSA;3", {9}, {9}},           // 7
    {"GSA;2", "TSA;2", {}, {10}},           // 8
    {"SSA;2", "TSA;2", {10}, {10}},         // 9
    {"GSB", "TSB", {}, {3}},                // 10
    {"SSB", "TSB", {3}, {3}},               // 11
    {"GSE", "TSE", {}, {6}},                // 12
    {"SSE", "TSE", {6}, {6}},               // 13
    {"GSG", "TSG", {}, {0}},                // 14
    {"SSG", "TSG", {0}, {0}},               // 15
    {"GSI", "TSI", {}, {15}},               // 16
    {"SSI", "TSI", {15}, {15}},             // 17
    {"GSK", "TSK", {}, {5}},                // 18
    {"SSK", "TSK", {5}, {5}},               // 19
    {"GSL", "TSL", {}, {4}},                // 20
    {"SSL", "TSL", {4}, {4}},               // 21
    {"GSM", "TSM", {}, {14}},               // 22
    {"SSM", "TSM", {14}, {14}},             // 23
    {"GSR", "TSR", {}, {11}},               // 24
    {"SSR", "TSR", {11}, {11}},             // 25
    {"GSS", "TSS", {}, {12, 13}},           // 26
    {"SSS", "TSS", {12, 13}, {12, 13}},     // 27
    {"GSY", "TSY", {}, {1}},                // 28
    {"SSY", "TSY", {1}, {1}},               // 29
    {"GSZ", "TSZ", {}, {2}},                // 30
    {"SSZ", "TSZ", {2}, {2}},               // 31
    {"GID", "TID", {}, {18, 19}},           // 32
    {"GST", "TST", {}, {22}},               // 33
    {"SST", "TST", {22}, {22}},             // 34
    {"GSO", "TSO", {}, {23}},               // 35
    {"SSO", "TSO", {23}, {23}},             // 36
};

using Conv = SysInfoConverters::Kind;
// A device type that matches every type.
constexpr int kAny = -1;
constexpr int kNoConverter = -1;

struct SysInfoData {
    const char *tx;
    const char *rx;
    // Which value of the reply the line shows; several lines share one request, such as GID with
    // tokens 2 to 7.
    int token;
    const char *name;
    int calcType;
    int converter; // a SysInfoConverters::Kind for type 20
    // Lines bound to a type appear only for it, so the two MAC-Adresse lines, fetched with
    // different requests, never appear together.
    int deviceType; // the line exists only for this device type; kAny: always
};

// Lines are added in this order, skipping those for another device type.
const SysInfoData kSysInfo[] = {
    {"GID", "TID", 2, UiTextKey("Seriennummer"), InfoText, kNoConverter, kAny},
    {"GID", "TID", 3, UiTextKey("Firmwareversion"), InfoText, kNoConverter, kAny},
    {"GID", "TID", 4, UiTextKey("NutOS-Version"), InfoText, kNoConverter, kAny},
    {"GID", "TID", 5, UiTextKey("Gerätetyp"), InfoText, kNoConverter, 1},
    {"GID", "TID", 6, UiTextKey("Bootloader-Version"), InfoText, kNoConverter, 1},
    {"GID", "TID", 7, UiTextKey("Vorverstärkernummer"), InfoText, kNoConverter, 1},
    {"GIS", "TIS", 2, UiTextKey("Betriebszeit"), InfoConverter, Conv::OperatingTime, kAny},
    {"GIS", "TIS", 4, UiTextKey("Alarm"), InfoHex, kNoConverter, kAny},
    {"GIS", "TIS", 5, UiTextKey("Akkuspannung"), InfoBattery, kNoConverter, kAny},
    {"GIS", "TIS", 12, UiTextKey("Akkukapazität"), InfoPercent, kNoConverter, 1},
    {"GIS", "TIS", 6, UiTextKey("Akkustatus"), InfoText, kNoConverter, kAny},
    {"GIS", "TIS", 9, UiTextKey("SHT-Sensor"), InfoConverter, Conv::Presence, 0},
    {"GIS", "TIS", 10, UiTextKey("Rotronic-Sensor"), InfoConverter, Conv::SensorState, 1},
    {"GIS", "TIS", 11, UiTextKey("Barometerstatus"), InfoConverter, Conv::ErrorOk, 1},
    {"GSB", "TSB", 2, UiTextKey("Displayhelligkeit"), InfoText, kNoConverter, kAny},
    {"GSC", "TSC", 2, UiTextKey("Baudrate"), InfoText, kNoConverter, 0},
    {"GSG", "TSG", 2, UiTextKey("Nullpunktabgleich beim Start"), InfoConverter, Conv::OffOn, 0},
    {"GSY", "TSY", 2, UiTextKey("Automatischer Nullpunktabgleich"), InfoConverter, Conv::OffOn, kAny},
    {"GSZ", "TSZ", 2, UiTextKey("Intervall für Nullpunktabgleich"), InfoText, kNoConverter, kAny},
    {"GSR", "TSR", 2, UiTextKey("Autom. Messwertspeichermodus"), InfoConverter, Conv::StartMode, kAny},
    {"GSS", "TSS", 2, UiTextKey("Speicherstartzeitpunkt Datum"), InfoText, kNoConverter, kAny},
    {"GSS", "TSS", 3, UiTextKey("Speicherstartzeitpunkt Uhrzeit"), InfoText, kNoConverter, kAny},
    {"GSM", "TSM", 2, UiTextKey("Speicherdauer"), InfoText, kNoConverter, kAny},
    {"GSI", "TSI", 2, UiTextKey("Speicherintervall"), InfoText, kNoConverter, kAny},
    {"GSO", "TSO", 2, UiTextKey("Nach Speichern ausschalten"), InfoConverter, Conv::OffOn, 1},
    {"GSH", "TSH", 2, UiTextKey("Hostname"), InfoText, kNoConverter, kAny},
    {"GSN", "TSN", 2, UiTextKey("IP-Adresse"), InfoText, kNoConverter, kAny},
    {"GSN", "TSN", 3, UiTextKey("Subnetzmaske"), InfoText, kNoConverter, kAny},
    {"GSN", "TSN", 4, UiTextKey("Standardgateway"), InfoText, kNoConverter, kAny},
    {"GCR", "TCR", 2, UiTextKey("FTP-Zugriff auf Rootverzeichnis"), InfoConverter, Conv::OffOn, kAny},
    {"GCN", "TCN", 2, UiTextKey("MAC-Adresse"), InfoText, kNoConverter, 0},
    {"GIA", "TIA", 2, UiTextKey("MAC-Adresse"), InfoText, kNoConverter, 1},
    {"GSU;1", "TSU;1", 3, UiTextKey("TFTP-Server"), InfoText, kNoConverter, kAny},
    {"GSU;0", "TSU;0", 3, UiTextKey("Firmwareupgrade-Freigabe"), InfoConverter, Conv::OffOn, kAny},
    {"GSU;0", "TSU;0", 5, UiTextKey("Firmwareupgrade-Jumper"), InfoConverter, Conv::OffOn, kAny},
    {"GSU;0", "TSU;0", 4, UiTextKey("Status letztes Upgrade"), InfoText, kNoConverter, kAny},
    {"GST", "TST", 2, UiTextKey("Temperatureinheit"), InfoConverter, Conv::TempUnit, 1},
    {"GCO", "TCO", 2, UiTextKey("PWM-Wert Verschluss offen"), InfoText, kNoConverter, kAny},
    {"GCC", "TCC", 2, UiTextKey("PWM-Wert Verschluss zu"), InfoText, kNoConverter, kAny},
    {"GCF", "TCF", 2, UiTextKey("Lüfterjustagewert"), InfoText, kNoConverter, kAny},
    {"GCB", "TCB", 2, UiTextKey("Akkuspannungsoffset"), InfoText, kNoConverter, kAny},
    {"GCD", "TCD", 2, UiTextKey("Nächste Kalibrierung am"), InfoText, kNoConverter, kAny},
    {"GCD", "TCD", 4, UiTextKey("Nächste Kalibrierung in"), InfoConverter, Conv::TimeLeft, kAny},
    {"GCL", "TCL", 2, UiTextKey("Letzte Kalibrierung"), InfoText, kNoConverter, 1},
    {"GCM;0;0", "TCM;0;0", 4, UiTextKey("Messwertkorrektur Negativ (low)"), InfoText, kNoConverter, kAny},
    {"GCM;0;1", "TCM;0;1", 4, UiTextKey("Messwertkorrektur Negativ (high)"), InfoText, kNoConverter, kAny},
    {"GCM;1;0", "TCM;1;0", 4, UiTextKey("Messwertkorrektur Positiv (low)"), InfoText, kNoConverter, kAny},
    {"GCM;1;1", "TCM;1;1", 4, UiTextKey("Messwertkorrektur Positiv (high)"), InfoText, kNoConverter, kAny},
    {"GCE;0", "TCE;0", 3, UiTextKey("Analogausgang Justage Negativ"), InfoText, kNoConverter, 1},
    {"GCE;1", "TCE;1", 3, UiTextKey("Analogausgang Justage Positiv"), InfoText, kNoConverter, 1},
};

} // namespace

void BuildDeviceBindings(BindingEngine &engine, DeviceSettingsView &view)
{
    // Clears first, so building again on every Shown does not duplicate bindings.
    engine.ClearBindings();
    // Bindings are added in table order, so binding i is row i of kBindings, the number the order
    // rows refer to.
    for (const BindingData &b : kBindings)
        engine.AddBinding(&view.control(b.control), b.calcType, Utf8Text(b.iniKey), b.rxToken);
}

void BuildDeviceOrderRows(BindingEngine &engine)
{
    // An order row's index, in table order, is its tag, which HandleReply passes back to the
    // engine.
    engine.ClearOrderRows();
    for (const OrderData &o : kOrders)
        engine.AddOrderRow(Utf8Text(o.tx), Utf8Text(o.rx), std::vector<int>(o.txvc), std::vector<int>(o.rxvc));
}

// Rebuilt from empty for the given device type.
void BuildDeviceSysInfoRows(BindingEngine &engine, SysInfoConverters &converters, int deviceType)
{
    engine.ClearSysInfoRows();
    for (const SysInfoData &s : kSysInfo) {
        if (s.deviceType != kAny && s.deviceType != deviceType)
            continue;
        // Stays empty for a line without a converter.
        std::function<QString(const QString &)> conv;
        if (s.converter != kNoConverter)
            conv = converters.converter(static_cast<SysInfoConverters::Kind>(s.converter));
        engine.AddSysInfoRow(Utf8Text(s.tx), Utf8Text(s.rx), s.token, UiText(s.name), std::move(conv), s.calcType);
    }
}

std::vector<int> DeviceReadList(int deviceType)
{
    // Only read rows: GID first, then every even get row. Device type 1 adds rows 33 and 35, the
    // reads of the temperature unit and the auto-off setting.
    std::vector<int> rows{32, 0, 10, 20, 14, 28, 30, 18, 12, 26, 22, 24, 16, 4, 6, 2, 8};
    if (deviceType == 1)
        rows.insert(rows.end(), {33, 35});
    return rows;
}

std::vector<int> DeviceWriteList(int deviceType)
{
    // Write rows without row 1 (SSD) and rows 3, 5, 7 and 9 (SSA), so the clock and the analogue
    // limits are sent only by their own buttons and fields. Row 17 sends SSI, the row WriteAll
    // drops for a zero interval.
    std::vector<int> rows{11, 21, 15, 29, 31, 19, 13, 27, 23, 25, 17};
    if (deviceType == 1)
        rows.insert(rows.end(), {34, 36});
    return rows;
}

} // namespace kt350
