// Bytes from the serial line: assembled into lines by the transport (chunks as the port
// delivers them, the inter-character timeout in between), taken by the dispatcher while an
// order waits, checked as telegrams and split into fields.
// Input: a control byte, then up to 64 bytes of line data, repeated. The control byte's low
// six bits give the chunk length - 1, its high two bits what happens after the chunk: 0 nothing,
// 1 a dispatcher pass, 2 20 ms of silence, 3 every complete line is taken and checked here.
#include "FuzzSupport.h"

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "link/Fields.h"
#include "link/OrderDispatcher.h"
#include "link/OrderQueue.h"
#include "link/ReceivedTextGate.h"
#include "link/SerialTransport.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "link/Telegram.h"
#include "link/TrafficLog.h"

#include <QTemporaryDir>

using namespace kt350;

namespace {

void CheckLine(const QByteArray &raw)
{
    fuzz::Require(raw.size() >= SerialTransport::kMinLine && raw.size() < SerialTransport::kOverflowAt);
    for (char c : raw)
        fuzz::Require(static_cast<unsigned char>(c) >= 32);
    const QString line = FromCp1252(raw);
    const LineCheck check = CheckReceivedLine(line);
    if (check.kind == LineKind::Reply) {
        fuzz::Require(check.body + check.checksumText == line);
        fuzz::Require(TelegramChecksum(check.body) == check.received);
    }
    if (check.kind == LineKind::DeviceMessage)
        fuzz::Require(DeviceMessageText(line).size() <= 7 + 80);

    // the fields put together again give the line
    int count = 0;
    QString token;
    fuzz::Require(ExtractToken(line, QStringLiteral(";"), token, count));
    fuzz::Require(count >= 1);
    QStringList fields;
    for (int n = 1; n <= count; ++n) {
        int k = n;
        fuzz::Require(ExtractToken(line, QStringLiteral(";"), token, k));
        fields << token;
    }
    fuzz::Require(fields.join(QLatin1Char(';')) == line);
    int beyond = count + 1;
    fuzz::Require(!ExtractToken(line, QStringLiteral(";"), token, beyond));
    int rest = -count;
    fuzz::Require(ExtractToken(line, QStringLiteral(";"), token, rest) && token == fields.last());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // the link as the program wires it (without the rest of the program, which costs more to
    // build than a whole input takes); the state alone is kept and reset
    static ProgramState state;
    state.OrderQueue.clear();
    state.QueueIndex = -1;
    state.TimeoutCount = 0;
    state.DeviceOnline = true;
    state.ProgPara.PDebug = false;
    // a timeout writes the partial line to the traffic log even without logging switched on
    static QTemporaryDir logs;
    state.ProgPara.PDebugPath = logs.path();
    ManualClock clock;
    fuzz::FuzzPort port;
    StatusPanels panels(&clock);
    SysMessageLog messages(clock, panels);
    TrafficLog traffic(state.ProgPara, clock, messages);
    ReceivedTextGate gate(messages, clock);
    SerialTransport transport(port, state.ProgPara, traffic, messages, gate, panels);
    OrderDispatcher dispatcher(state, transport, traffic, messages, gate, panels, clock);
    struct {
        ProgramState &state;
        SerialTransport &transport;
        OrderDispatcher &dispatcher;
        SysMessageLog &messages;
    } world{state, transport, dispatcher, messages};
    transport.OpenPort(QStringLiteral("COM1"));
    AddOrder(state, WinMain, QStringLiteral("GID"), 0);
    dispatcher.tick(); // the order goes out and waits

    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t control = data[i++];
        const std::size_t length = std::min<std::size_t>((control & 0x3f) + 1, size - i);
        port.feed(fuzz::Bytes(data + i, length));
        i += length;
        fuzz::Require(world.transport.unreadLines() <= SerialTransport::kMaxUnreadLines);
        fuzz::Require(world.transport.RxBuffer.size() < SerialTransport::kOverflowAt);
        switch (control >> 6) {
        case 1:
            clock.advanceMs(OrderDispatcher::kTickMs);
            world.dispatcher.tick();
            if (world.state.OrderQueue.empty())
                AddOrder(world.state, WinMain, QStringLiteral("GIS"), 0);
            break;
        case 2:
            for (int t = 0; t < 20; t += SerialTransport::kRxTickMs) {
                clock.advanceMs(SerialTransport::kRxTickMs);
                world.transport.TickRxTimeout();
            }
            break;
        case 3: {
            QByteArray raw;
            while (world.transport.ReadTelegram(raw))
                CheckLine(raw);
            break;
        }
        default:
            break;
        }
        fuzz::Require(world.messages.lines().size() <= static_cast<std::size_t>(SysMessageLog::kMaxLines));
    }
    return 0;
}
