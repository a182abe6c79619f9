#pragma once

#include "core/Clock.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "link/OrderDispatcher.h"
#include "link/OrderQueue.h"
#include "link/QtSerialPort.h"
#include "link/SerialTransport.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "link/TrafficLog.h"

namespace kt350 {

// Everything of the program that is not a window: the shared state, the settings file, the
// message and traffic logs, the status-bar model, the serial link and the order dispatcher.
// The program makes one; every test makes its own.
struct ProgramCore {
    explicit ProgramCore(const Clock &clock)
        : clock(clock)
        , messages(clock, panels)
        , traffic(state.ProgPara, clock, messages)
        , port(ports)
        , transport(port, state.ProgPara, traffic, messages, panels)
        , dispatcher(state, transport, traffic, messages, panels, clock)
        , settings(state)
    {
    }

    void addOrder(int sender, const QString &text, int tag = 0) { AddOrder(state, sender, text, tag); }

    const Clock &clock;
    ProgramState state;
    StatusPanels panels;
    SysMessageLog messages;
    TrafficLog traffic;
    PortRegistry ports;
    SelectingSerialPort port;
    SerialTransport transport;
    OrderDispatcher dispatcher;
    ProgramSettings settings;
};

} // namespace kt350
