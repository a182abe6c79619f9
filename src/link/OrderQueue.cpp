#include "link/OrderQueue.h"

#include "core/ProgramState.h"
#include "link/Telegram.h"

namespace kt350 {

void AddOrder(ProgramState &state, int sender, const QString &text, int tag)
{
    TOrder order;
    order.Status = OrderToSend;
    order.Sender = sender;
    order.TXCount = 0;
    order.TXData = FrameTelegram(text);
    order.TXFC = -1;
    order.TXTag = tag;
    state.OrderQueue.push_back(std::move(order));
    if (state.OrderAdded)
        state.OrderAdded();
}

bool HasUnsentOrder(const ProgramState &state, int sender, const QString &command)
{
    const QByteArray head = command.toLatin1() + ';';
    const size_t first = state.QueueIndex < 0 ? 0 : static_cast<size_t>(state.QueueIndex);
    for (size_t i = first; i < state.OrderQueue.size(); ++i) {
        const TOrder &o = state.OrderQueue[i];
        if (o.Sender == sender && o.Status == OrderToSend && o.TXCount == 0 && o.TXData.startsWith(head))
            return true;
    }
    return false;
}

bool HasPendingOrder(const ProgramState &state, int sender)
{
    const size_t first = state.QueueIndex < 0 ? 0 : static_cast<size_t>(state.QueueIndex);
    for (size_t i = first; i < state.OrderQueue.size(); ++i) {
        const TOrder &o = state.OrderQueue[i];
        if (o.Sender == sender && !IsFinal(o.Status))
            return true;
    }
    return false;
}

} // namespace kt350
