#pragma once

#include "core/DeviceType.h"
#include "core/Format.h"
#include "core/Para.h"
#include "core/Records.h"
#include "core/WindowIds.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace kt350 {

// Everything the windows of the program share: the settings record, the order queue, the
// identity and status of the instrument as last reported, the status/fault/range tables and
// the open flags of the windows. The program makes one; every test makes its own.
struct ProgramState {
    ProgramState();

    TPara ProgPara;

    // order queue (worked by the dispatcher)
    std::vector<TOrder> OrderQueue;
    // told after every AddOrder, so that a sleeping dispatcher wakes at once
    std::function<void()> OrderAdded;
    int QueueIndex = -1;
    int TimeoutCount = 0;

    std::array<bool, kWindowCount> WindowOpen{};

    // instrument identity and status
    bool DeviceOnline = false;
    QString DevSerialNo;
    QString DevFirmware;
    QString DevInfo4;
    int FirmwareNumber = 0;
    DeviceTypeId DeviceType = DeviceUnknown;
    bool RecordingActive = false;
    int StateIndex = 0;
    int FaultIndex = 0;
    bool ClimateModule = false;
    bool ClimateValid = false;
    bool TempFahrenheit = false;

    std::array<TStatus, 6> StateTable;
    std::array<TStatus, 17> FaultTable;
    std::array<TMessbereich, 8> RangeTable;

    QString ProgDir;     // working directory at start, with a trailing separator
    QString ProgVersion; // major.minor.release.build
    bool ExpertMode = false;
    // The spreadsheet export holds its workbook open: stored pressure values get a second
    // column (in tens of mbar) while it does.
    bool SheetAppOpen = false;
    FormatSettings PointFormat = PointFormatSettings();

    // The queue counts as drained when fewer than two orders are in it.
    bool QueueDrained() const { return OrderQueue.size() < 2; }
};

} // namespace kt350
