#pragma once

namespace kt350 {

// Fixed id of every window: the sender of its orders, the index of its WindowOpen flag
// and of its entry in ProgPara.Client. Id 1 is not assigned.
enum WindowId : int {
    WinMain = 0,
    WinUnused = 1,
    WinSysMessages = 2,
    WinDeviceSettings = 3,
    WinStoredFiles = 4,
    WinLiveDisplay = 5,
    WinSystemConfig = 6,
    WinServiceCounters = 7,
    WinSpreadsheetExport = 8,
    WinTextExport = 9,
    WinManualMode = 10,
    WinTextConfig = 11,
    WinInterval = 12,
};

constexpr int kWindowCount = 13;   // ids 0..12
constexpr int kClientSlots = 14;   // ProgPara.Client[0..13]; 0..12 are persisted

} // namespace kt350
