#pragma once

#include "core/DeviceType.h"
#include "settings/DeviceSettingsView.h"

#include <vector>

namespace kt350 {

class BindingEngine;
class SysInfoConverters;

// Rows of the device settings window's order table that its own actions send.
namespace einstell {
enum OrderRow : int {
    GSD = 0, SSD = 1,
    SSA0 = 3, SSA1 = 5, SSA3 = 7, SSA2 = 9,
    SSB = 11, SSE = 13, SSG = 15, SSI = 17, SSK = 19, SSL = 21, SSM = 23, SSR = 25, SSS = 27,
    SSY = 29, SSZ = 31,
    GID = 32, SST = 34, SSO = 36,
};
// Binding rows the window's own logic refers to.
enum BindingRow : int { BindDuration = 14 };
} // namespace einstell

// The binding table of the device settings window (24 rows over the window's controls).
void BuildDeviceBindings(BindingEngine &engine, DeviceSettingsView &view);
// Its order table (37 rows).
void BuildDeviceOrderRows(BindingEngine &engine);
// Its system-information table for a device type (-1 unknown, 0 KT350, 1 KT350V2, 2 tester).
void BuildDeviceSysInfoRows(BindingEngine &engine, SysInfoConverters &converters, DeviceTypeId deviceType);

// The order rows that "Von KT350 lesen" and "In KT350 schreiben" send, in this order.
std::vector<int> DeviceReadList(DeviceTypeId deviceType);
std::vector<int> DeviceWriteList(DeviceTypeId deviceType);

} // namespace kt350
