// The tables of the system configuration window, as data.

#include "settings/SystemConfigTables.h"

#include "settings/BindingEngine.h"
#include "core/Utf8Text.h"

#include <initializer_list>

namespace kt350 {

namespace {

// Each binding ties a control to a conversion kind, an ini key (an empty string here means none)
// and a reply token number; bindings filled from one reply carry distinct tokens, e.g. bindings 2,
// 3 and 4 (address, net mask, gateway) read from TSN use tokens 2, 3 and 4.
struct BindingData {
    Sc control;
    int calcType;
    const char *iniKey; // empty: none
    int rxToken;
};

// Row i is binding i; the order rows refer to these numbers.
const BindingData kBindings[] = {
    {Sc::tsBaud, CalcSpinValue, "Baudrate", 2},              // 0
    {Sc::eMac, CalcMAC, "", 2},                              // 1
    {Sc::eKTIP, CalcIPv4, "KT_IPAddress", 2},                // 2
    {Sc::eNetMask, CalcIPv4, "KT_NetMask", 3},               // 3
    {Sc::eGateWay, CalcIPv4, "KT_DefGateway", 4},            // 4
    {Sc::eHostname, CalcText, "KT_Hostname", 2},             // 5
    {Sc::eTFTPIP, CalcIPv4, "TFTP_IPAdr", 3},                // 6
    {Sc::cbUpgradeHW, CalcCheck, "", 5},                     // 7
    {Sc::eFan, CalcText, "FAN", 2},                          // 8
    {Sc::eSealOpen, CalcText, "SealOpen", 2},                // 9
    {Sc::eSealClose, CalcText, "SealClose", 2},              // 10
    {Sc::eAkku, CalcBattery, "BattVoltage", 2},              // 11
    {Sc::dtpService, CalcDate, "ServiceDate", 2},            // 12
    {Sc::sService, CalcText, "", 3},                         // 13
    {Sc::eServiceStunden, CalcText, "ServiceHour", 4},       // 14
    {Sc::cbRoot, CalcCheck, "FTP_Root", 2},                  // 15
    {Sc::eAkkuOffset, CalcText, "", 3},                      // 16
    {Sc::btnClrUpdate, CalcVisibleFlag, "", 3},              // 17
    {Sc::eBarometer, CalcTenths, "BaroValue", 2},            // 18
    {Sc::eBaroOffset, CalcText, "", 3},                      // 19
    {Sc::dtpLastCalib, CalcDate, "LastCalibDate", 2},        // 20
    {Sc::eLastCalibTime, CalcText, "", 3},                   // 21
    {Sc::eOutNeg, CalcText, "", 2},                          // 22
    {Sc::eOutPos, CalcText, "", 3},                          // 23
    {Sc::eSpannNeg, CalcHundredths, "", 3},                  // 24
    {Sc::eNegOffset, CalcText, "", 3},                       // 25
    {Sc::eSpannPos, CalcHundredths, "", 3},                  // 26
    {Sc::ePosOffset, CalcText, "", 3},                       // 27
};

// An order row pairs the sent telegram (tx) with the expected reply (rx); txvc lists the bindings
// whose values go out with the order and rxvc the bindings filled from its reply, so get rows have
// an empty txvc.
struct OrderData {
    const char *tx;
    const char *rx;
    std::initializer_list<int> txvc;
    std::initializer_list<int> rxvc;
};

// Row i is order row i; its index is the tag of its order. Rows 10 and 11 are placeholders
// here and filled by device type.
const OrderData kOrders[] = {
    {"GSC", "TSC", {}, {0}},                 // 0
    {"SSC", "TSC", {0}, {0}},                // 1
    {"GSH", "TSH", {}, {5}},                 // 2
    {"SSH", "TSH", {5}, {5}},                // 3
    {"GSN", "TSN", {}, {2, 3, 4}},           // 4
    {"SSN", "TSN", {2, 3, 4}, {2, 3, 4}},    // 5
    {"GSU;0", "TSU;0", {}, {17, 7}},         // 6
    {"SSU;0", "TSU;0", {17}, {17, 7}},       // 7
    {"GSU;1", "TSU;1", {}, {6}},             // 8
    {"SSU;1", "TSU;1", {6}, {6}},            // 9
    {"GCN", "TCN", {}, {1}},                 // 10 (by device type)
    {"SCN", "TCN", {1}, {1}},                // 11 (by device type)
    {"GCR", "TCR", {}, {15}},                // 12
    {"SCR", "TCR", {15}, {15}},              // 13
    {"GCF", "TCF", {}, {8}},                 // 14
    {"SCF", "TCF", {8}, {8}},                // 15
    {"GCO", "TCO", {}, {9}},                 // 16
    {"SCO", "TCO", {9}, {9}},                // 17
    {"GCC", "TCC", {}, {10}},                // 18
    {"SCC", "TCC", {10}, {10}},              // 19
    {"GCB", "TCB", {}, {11, 16}},            // 20
    {"SCB", "TCB", {11}, {11, 16}},          // 21
    {"GCD", "TCD", {}, {12, 13, 14}},        // 22
    {"SCD", "TCD", {12, 13, 14}, {12, 13, 14}}, // 23
    {"GCA", "TCA", {}, {18, 19}},            // 24
    {"SCA", "TCA", {18}, {18, 19}},          // 25
    {"GCL", "TCL", {}, {20, 21}},            // 26
    {"SCL", "TCL", {20, 21}, {20, 21}},      // 27
    {"SMA", "TMA", {22, 23}, {22, 23}},      // 28
    {"GCE;0", "TCE;0", {}, {25}},            // 29
    {"SCE;0", "TCE;0", {24}, {25}},          // 30
    {"GCE;1", "TCE;1", {}, {27}},            // 31
    {"SCE;1", "TCE;1", {26}, {27}},          // 32
};

} // namespace

// Clearing first lets the table be rebuilt without doubling it; adding in array order keeps each
// binding's index equal to its row in kBindings, which the order rows' txvc/rxvc and
// sysconf::BindingRow rely on.
void BuildSystemBindings(BindingEngine &engine, SystemConfigView &view)
{
    engine.ClearBindings();
    for (const BindingData &b : kBindings)
        engine.AddBinding(&view.control(b.control), b.calcType, Utf8Text(b.iniKey), b.rxToken);
}

// Rebuilt from scratch so that a change of device type replaces rows 10 and 11; each row's index
// stays its position in kOrders, which is the tag its order is sent with.
void BuildSystemOrderRows(BindingEngine &engine, DeviceTypeId deviceType)
{
    engine.ClearOrderRows();
    // Only DeviceKT350 counts as first generation here, so every other type, DeviceUnknown
    // included, gets the GIA/SHN telegrams for the MAC rows.
    const bool first = deviceType == DeviceKT350;
    for (int row = 0; row < int(std::size(kOrders)); ++row) {
        const OrderData &o = kOrders[row];
        QString tx = Utf8Text(o.tx);
        QString rx = Utf8Text(o.rx);
        // The first generation knows the MAC address as a configuration value, the later
        // types as an identity value.
        if (row == sysconf::GetMacRow && !first) {
            tx = QStringLiteral("GIA");
            rx = QStringLiteral("TIA");
        } else if (row == sysconf::SetMacRow && !first) {
            // For the later types, rows 10 and 11 keep their bindings ({} to {1}, {1} to {1}) and
            // change only the telegram pair.
            tx = QStringLiteral("SHN");
            rx = QStringLiteral("THN");
        }
        // The initializer lists are copied into vectors, so the engine's rows do not refer to the
        // static table.
        engine.AddOrderRow(tx, rx, std::vector<int>(o.txvc), std::vector<int>(o.rxvc));
    }
}

// The rows list holds only get rows, starting with the MAC row whose telegram BuildSystemOrderRows
// chose by device type; the plain telegrams depend on the firmware number alone.
SystemReadList SystemConfigReadList(DeviceTypeId deviceType, int firmwareNumber)
{
    using namespace sysconf;
    SystemReadList list;
    list.rows = {GetMacRow, GSN, GSH, GCR, GSC, GSU1, GSU0, GCF, GCO, GCC, GCB, GCD};
    // With firmware 103 the four GCM telegrams are sent but not GMD;255; from 104 on both are
    // sent; 102 and below send neither.
    if (firmwareNumber > 102)
        list.plain << QStringLiteral("GCM;0;0") << QStringLiteral("GCM;0;1") << QStringLiteral("GCM;1;0")
                   << QStringLiteral("GCM;1;1");
    if (firmwareNumber > 103)
        list.plain << QStringLiteral("GMD;255");
    // Only DeviceKT350V2 appends the four rows for barometer, last calibration and the two GCE
    // rows; other types, the preamp tester included, read the twelve base rows.
    if (deviceType == DeviceKT350V2)
        list.rows.insert(list.rows.end(), {GCA, GCL, GCE0, GCE1});
    return list;
}

const std::vector<VisibilityRule> &SystemConfigVisibility()
{
    using W = VisibilityRule::When;
    // The static local is built on the first call and the same vector is returned afterwards.
    static const std::vector<VisibilityRule> rules{
        {Sc::gbBaud, W::FirstGeneration},          {Sc::imgBaudWarn, W::FirstGeneration},
        {Sc::tsErrMem, W::SecondGeneration},       {Sc::btnClearErrMem, W::SecondGenerationExpert},
        {Sc::lblBarometer, W::SecondGeneration},   {Sc::lblBaroOffset, W::SecondGeneration},
        {Sc::eBarometer, W::SecondGeneration},     {Sc::eBaroOffset, W::SecondGeneration},
        {Sc::btnSetBaroWert, W::SecondGeneration}, {Sc::lblLastCalib, W::SecondGeneration},
        {Sc::dtpLastCalib, W::SecondGeneration},   {Sc::gbAnaOut, W::SecondGeneration},
        {Sc::gbDebug, W::FirstGeneration},         {Sc::btnSetMac, W::Expert},
    };
    return rules;
}

std::optional<bool> RuleShows(VisibilityRule::When when, DeviceTypeId deviceType, bool expert)
{
    // An unknown type counts as "second" but is not "known", so every generation rule yields no
    // decision for it, while the Expert rule decides for any type.
    const bool known = deviceType == DeviceKT350 || deviceType == DeviceKT350V2 || deviceType == DevicePreampTester;
    const bool second = deviceType != DeviceKT350;
    switch (when) {
    case VisibilityRule::Expert:
        // The Expert rule decides from the switch alone, without looking at the device type.
        return expert;
    case VisibilityRule::FirstGeneration:
        return known ? std::optional<bool>(!second) : std::nullopt;
    case VisibilityRule::SecondGeneration:
        return known ? std::optional<bool>(second) : std::nullopt;
    case VisibilityRule::SecondGenerationExpert:
        // Example: KT350V2 with expert off gives false, so btnClearErrMem is hidden; with expert
        // on it is shown; with DeviceKT350 it is hidden either way.
        return known ? std::optional<bool>(second && expert) : std::nullopt;
    }
    // Reached only when the value is outside the four enumerators.
    return std::nullopt;
}

const std::vector<OnlineRule> &SystemConfigOnlineControls()
{
    // A threshold of 0 means the control follows the online state alone; 103, 104 and 112 add a
    // firmware condition, e.g. at firmware 104 the calibration buttons and debug group follow it
    // but cbDebKeyRawValues does not.
    static const std::vector<OnlineRule> rules{
        {Sc::btnDownload, 0},      {Sc::btnSetBaudrate, 0},  {Sc::btnSetTFTPIP, 0},       {Sc::btnSetIP, 0},
        {Sc::btnSetHostname, 0},   {Sc::btnRootVerz, 0},     {Sc::btnSetWartung, 0},      {Sc::btnSetFan, 0},
        {Sc::bbtnSetSealOpen, 0},  {Sc::btnSetSealClose, 0}, {Sc::btnSetAkkuSpannung, 0}, {Sc::btnEigeneIP, 0},
        {Sc::bntUpgrade, 0},       {Sc::btnSetMac, 0},       {Sc::btnSetBaroWert, 0},     {Sc::btnSetAnaJustNeg, 0},
        {Sc::btnSetAnaJustPos, 0}, {Sc::btnSetAnaOut, 0},    {Sc::btnErrMemRead, 0},      {Sc::btnClearErrMem, 0},
        {Sc::btnCalNegLow, 103},   {Sc::btnCalNegHigh, 103}, {Sc::btnCalPosLow, 103},     {Sc::btnCalPosHigh, 103},
        {Sc::gbDebug, 104},        {Sc::cbDebKeyRawValues, 112},
    };
    return rules;
}

} // namespace kt350
