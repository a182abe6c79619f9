#pragma once

#include "core/DeviceType.h"
#include "settings/SystemConfigView.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

namespace kt350 {

class BindingEngine;

// Rows of the system configuration window's order table that its own actions send.
namespace sysconf {
enum OrderRow : int {
    GSC = 0, SSC = 1, GSH = 2, SSH = 3, GSN = 4, SSN = 5, GSU0 = 6, SSU0 = 7, GSU1 = 8, SSU1 = 9,
    GetMacRow = 10, SetMacRow = 11, GCR = 12, SCR = 13, GCF = 14, SCF = 15, GCO = 16, SCO = 17, GCC = 18, SCC = 19,
    GCB = 20, SCB = 21, GCD = 22, SCD = 23, GCA = 24, SCA = 25, GCL = 26, SCL = 27, SMA = 28,
    GCE0 = 29, SCE0 = 30, GCE1 = 31, SCE1 = 32,
};
// Binding rows the window's own logic refers to.
enum BindingRow : int { BindBaud = 0, BindMac = 1, BindClrUpdate = 17 };
} // namespace sysconf

// The binding table of the system configuration window (28 rows over the window's controls).
void BuildSystemBindings(BindingEngine &engine, SystemConfigView &view);
// Its order table (33 rows). Rows 10 and 11 read and write the MAC address with the telegrams
// of the device type the window is built for.
void BuildSystemOrderRows(BindingEngine &engine, DeviceTypeId deviceType);

// What "Von KT350 lesen" sends: order rows, then plain telegrams (sent with tag 0).
struct SystemReadList {
    std::vector<int> rows;
    QStringList plain;
};
SystemReadList SystemConfigReadList(DeviceTypeId deviceType, int firmwareNumber);

// Which controls are shown for a device type and the expert switch. Controls without a rule
// keep their visibility; a device type not yet known changes none of the type rules.
struct VisibilityRule {
    Sc control;
    enum When { SecondGeneration, FirstGeneration, Expert, SecondGenerationExpert } when;
};
const std::vector<VisibilityRule> &SystemConfigVisibility();
// Whether the rule shows its control; empty when the rule does not decide (type unknown).
std::optional<bool> RuleShows(VisibilityRule::When when, DeviceTypeId deviceType, bool expert);

// Which controls follow the online state, and from which firmware number on.
struct OnlineRule {
    Sc control;
    int fromFirmware; // 0: always
};
const std::vector<OnlineRule> &SystemConfigOnlineControls();

} // namespace kt350
