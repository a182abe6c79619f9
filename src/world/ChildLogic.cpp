/*
 * Binds one window's logic to the dispatcher's reply routing by window id, and sends its orders
 * and status texts to the shared world.
 */
#include "world/ChildLogic.h"

#include "world/ProgramWorld.h"

namespace kt350 {

ChildLogic::ChildLogic(ProgramWorld &world, WindowId id) : world_(world), id_(id)
{
    // The handler captures this, so the destructor must remove it; the virtual call reaches the
    // derived window's HandleReply.
    world_.dispatcher.setReplyHandler(id_, [this](int status, const QString &reply, int tag) {
        HandleReply(status, reply, tag);
    });
}

ChildLogic::~ChildLogic()
{
    world_.dispatcher.setReplyHandler(id_, {});
}

void ChildLogic::AddOrder(const QString &text, int tag)
{
    world_.AddOrder(id_, text, tag);
}

StatusLineModel::LogWriter ChildLogic::messageLogWriter() const
{
    SysMessageLog &messages = world_.messages;
    // Captures the log by reference, so the writer must not outlive the world.
    return [&messages](const QString &text, TColor colour, bool quiet) { messages.AddSysMessage(text, colour, quiet); };
}

} // namespace kt350
