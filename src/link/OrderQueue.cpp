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

} // namespace kt350
