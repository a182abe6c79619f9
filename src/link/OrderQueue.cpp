/*
 * Appends framed telegrams to state.OrderQueue as new orders and answers whether a sender still
 * has work in the queue. Both queries scan only from QueueIndex onward, so orders before the
 * current one never count.
 */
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
    // OrderAdded is optional; it runs after the push, so whatever it wakes already finds the order
    // queued.
    if (state.OrderAdded)
        state.OrderAdded();
}

namespace {

// Whether an order from the current one on satisfies `matches`.
template <typename Matches>
bool AnyQueuedOrder(const ProgramState &state, Matches matches)
{
    // A negative QueueIndex means the whole queue is scanned.
    const size_t first = state.QueueIndex < 0 ? 0 : static_cast<size_t>(state.QueueIndex);
    for (size_t i = first; i < state.OrderQueue.size(); ++i)
        if (matches(state.OrderQueue[i]))
            return true;
    return false;
}

} // namespace

bool HasUnsentOrder(const ProgramState &state, int sender, const QString &command)
{
    // The trailing ';' makes "GID" match only "GID;…", never a longer command such as "GIDX;".
    const QByteArray head = command.toLatin1() + ';';
    return AnyQueuedOrder(state, [&](const TOrder &o) {
        return o.Sender == sender && o.Status == OrderToSend && o.TXCount == 0 && o.TXData.startsWith(head);
    });
}

bool HasPendingOrder(const ProgramState &state, int sender)
{
    return AnyQueuedOrder(state, [&](const TOrder &o) { return o.Sender == sender && !IsFinal(o.Status); });
}

} // namespace kt350
