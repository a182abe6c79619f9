#pragma once

namespace kt350 {

// The instrument types the program tells apart, as the identity reply reports them.
enum DeviceTypeId : int {
    DeviceUnknown = -1,
    DeviceKT350 = 0,        // first generation
    DeviceKT350V2 = 1,      // second generation
    DevicePreampTester = 2, // pre-amplifier tester
};

} // namespace kt350
