/*
 * Constructs the world's parts in member declaration order around one port and one clock. Each
 * part is wired to parts declared before it. The network probe is the system one.
 */
#include "world/ProgramWorld.h"

#include "link/OrderQueue.h"
#include "link/SystemNetworkProbe.h"

namespace kt350 {

ProgramWorld::ProgramWorld(SerialPort &port, const Clock &clock)
    : clock(clock)
    , port(port)
    , panels(&clock)
    , messages(clock, panels)
    , traffic(state.ProgPara, clock, messages)
    , receivedText(messages, clock)
    , transport(port, state.ProgPara, traffic, messages, receivedText, panels)
    , dispatcher(state, transport, traffic, messages, receivedText, panels, clock)
    , settings(state)
    , tftp(clock, state.ProgPara, messages)
    , windows(state)
    , network(std::make_unique<SystemNetworkProbe>())
{
}

void ProgramWorld::AddOrder(int sender, const QString &text, int tag)
{
    // Forwards to the free AddOrder over the shared state.
    kt350::AddOrder(state, sender, text, tag);
}

} // namespace kt350
