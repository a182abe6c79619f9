#pragma once

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "link/OrderDispatcher.h"
#include "link/OrderQueue.h"
#include "link/SerialTransport.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "link/Telegram.h"
#include "link/TrafficLog.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace kt350::test {

// A reply handler call as the dispatcher made it.
struct HandlerCall {
    int window;
    int status;
    QString reply;
    int tag;
};

// The device link of one test: state, manual clock, fake port and every link object, with the
// log directory in a temporary folder.
struct LinkWorld {
    QTemporaryDir dir;
    ManualClock clock;
    FakeSerialPort port;
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    StatusPanels &panels = world.panels;
    SysMessageLog &messages = world.messages;
    TrafficLog &traffic = world.traffic;
    SerialTransport &transport = world.transport;
    OrderDispatcher &dispatcher = world.dispatcher;
    std::vector<HandlerCall> calls;
    std::vector<bool> onlineSwitches;
    std::vector<QString> decoded;

    LinkWorld()
    {
        state.ProgPara.PDebugPath = dir.path();
        state.ProgPara.PComPort = QStringLiteral("COM3");
        state.WindowOpen[WinMain] = true;
        for (int id : {WinMain, WinDeviceSettings, WinLiveDisplay})
            dispatcher.setReplyHandler(id, [this, id](int status, const QString &reply, int tag) {
                calls.push_back({id, status, reply, tag});
            });
        dispatcher.setDecoder([this](const QString &reply) { decoded.push_back(reply); });
        dispatcher.setOnlineStateHandler([this](bool online) {
            onlineSwitches.push_back(online);
            messages.ReportEvent(online ? QStringLiteral("Verbindung zu KT350 erhalten")
                                        : QStringLiteral("Keine Verbindung zu KT350!"),
                                 !online);
        });
    }

    // One dispatcher pass every 5 ms for the given time.
    void runMs(int ms)
    {
        for (int t = 0; t < ms; t += OrderDispatcher::kTickMs) {
            clock.advanceMs(OrderDispatcher::kTickMs);
            dispatcher.tick();
        }
    }
    // Passes until the fake port has seen `count` writes (at most `limitMs`).
    bool runUntilWrites(size_t count, int limitMs = 5000)
    {
        for (int t = 0; t < limitMs && port.writes.size() < count; t += OrderDispatcher::kTickMs) {
            clock.advanceMs(OrderDispatcher::kTickMs);
            dispatcher.tick();
        }
        return port.writes.size() >= count;
    }
    // A reply line as the instrument sends it.
    static QByteArray Reply(const QString &body) { return FrameTelegram(body); }

    bool logged(const QString &needle) const
    {
        for (const auto &line : messages.lines())
            if (line.text.contains(needle))
                return true;
        return false;
    }
    int loggedCount(const QString &needle) const
    {
        int n = 0;
        for (const auto &line : messages.lines())
            n += line.text.contains(needle) ? 1 : 0;
        return n;
    }
};

} // namespace kt350::test
