#pragma once

#include "core/AmplifierScan.h"
#include "core/Clock.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SheetSession.h"
#include "core/UpgradeRun.h"
#include "link/NetworkProbe.h"
#include "link/OrderDispatcher.h"
#include "link/ReceivedTextGate.h"
#include "link/SerialTransport.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "link/TrafficLog.h"
#include "tftp/UpgradeServer.h"
#include "world/ClientWindows.h"

#include <QString>

#include <memory>

namespace kt350 {

class SerialPort;

// Everything of the program that is not a window: the shared state (settings record, order
// queue, instrument identity and status, open flags of the windows), the settings file, the
// message and traffic logs, the status-bar model, the serial transport and the order
// dispatcher, the firmware server with the state of the upgrade procedure, all wired to one
// serial port and one clock, and the set of open child windows, through which the windows reach
// each other. The program makes one; every test and benchmark makes its own over its own port
// and clock.
class ProgramWorld {
public:
    ProgramWorld(SerialPort &port, const Clock &clock);
    ProgramWorld(const ProgramWorld &) = delete;
    ProgramWorld &operator=(const ProgramWorld &) = delete;

    // Enqueues one command for the instrument on behalf of window `sender`.
    void AddOrder(int sender, const QString &text, int tag = 0);
    TDateTime now() const { return clock.now(); }
    // Shows the message window (when it is not shown yet).
    void ShowMessageWindow() { messages.ShowWindow(); }

    const Clock &clock;
    SerialPort &port;
    ProgramState state;
    StatusPanels panels;
    SysMessageLog messages;
    TrafficLog traffic;
    ReceivedTextGate receivedText; // device messages and line garbage on their way to the message log
    SerialTransport transport;
    OrderDispatcher dispatcher;
    ProgramSettings settings;
    UpgradeServer tftp; // the firmware server, switched by ApplySettings
    ClientWindows windows;
    AmplifierScan amplifierScan; // the amplifier balance of the manual mode, running or not
    UpgradeRun upgrade;          // the firmware-upgrade procedure, running or not
    std::unique_ptr<NetworkProbe> network; // own address and echo test (tests put a fake here)
    SheetSession sheetSession;   // the spreadsheet an export left open, beyond its window
};

} // namespace kt350
