/*
 * Keeps factories and open frames in maps by window id and mirrors openness into
 * ProgramState::WindowOpen. Open either shows an existing frame again or creates one through its
 * factory; frames report their closing through Closed. The broadcast methods skip every id without
 * an open frame.
 */
#include "world/ClientWindows.h"

#include "core/ProgramState.h"
#include "world/ChildLogic.h"

#include <vector>

namespace kt350 {

ClientWindows::ClientWindows(ProgramState &state) : state_(state) {}

void ClientWindows::Register(WindowId id, Factory factory)
{
    factories_[id] = std::move(factory);
}

bool ClientWindows::IsRegistered(WindowId id) const
{
    return factories_.count(id) != 0;
}

bool ClientWindows::Open(WindowId id)
{
    if (ClientFrame *open = frame(id)) {
        // These two are restored only when minimised, so a maximised one stays maximised; the
        // others are always restored to normal size and raised.
        if (id == WinTextConfig || id == WinInterval) {
            if (open->isMinimizedFrame())
                open->showNormalFrame();
            open->showFrame();
        } else {
            open->showNormalFrame();
            open->raiseFrame();
        }
        return true;
    }
    const auto factory = factories_.find(id);
    // A missing factory and an empty function both make the id unopenable.
    if (factory == factories_.end() || !factory->second)
        return false;
    ClientFrame *created = factory->second(id);
    if (!created)
        return false;
    // Frame and flag are set before showing, so the window's own code sees itself as open while it
    // is shown.
    open_[id] = created;
    state_.WindowOpen[static_cast<size_t>(id)] = true;
    created->showFrame();
    // showing may have closed it again (e.g. a window that refuses to open offline)
    if (ClientFrame *shown = frame(id))
        shown->logic().Shown();
    return true;
}

void ClientWindows::Closed(WindowId id)
{
    state_.WindowOpen[static_cast<size_t>(id)] = false;
    open_.erase(id);
}

void ClientWindows::Close(WindowId id)
{
    if (ClientFrame *open = frame(id))
        open->closeFrame();
}

void ClientWindows::Reset()
{
    // Frames are neither closed nor deleted here; only the pointers are dropped.
    open_.clear();
    factories_.clear();
}

ClientFrame *ClientWindows::frame(WindowId id) const
{
    const auto it = open_.find(id);
    return it == open_.end() ? nullptr : it->second;
}

ChildLogic *ClientWindows::logic(WindowId id) const
{
    ClientFrame *f = frame(id);
    return f ? &f->logic() : nullptr;
}

void ClientWindows::Tick()
{
    for (WindowId id : kTickOrder)
        if (ChildLogic *l = logic(id))
            l->Tick();
}

bool ClientWindows::NeedsTick() const
{
    for (WindowId id : kTickOrder)
        if (const ChildLogic *l = logic(id); l && l->NeedsTick())
            return true;
    return false;
}

void ClientWindows::SetOnOffLine(bool online)
{
    for (WindowId id : kOnOffLineOrder)
        if (ChildLogic *l = logic(id))
            l->SetOnOffLine(online);
}

void ClientWindows::ReinitTexts()
{
    for (int id = 0; id < kWindowCount; ++id)
        if (ChildLogic *l = logic(static_cast<WindowId>(id)))
            l->InitFormVC();
}

void ClientWindows::Reopen(const std::function<bool(WindowId)> &wasOpen)
{
    for (WindowId id : kReopenOrder)
        if (wasOpen(id))
            Open(id);
}

void ClientWindows::CloseAll()
{
    // Ids are copied first because each closeFrame ends in Closed, which erases from open_ during
    // the loop.
    std::vector<WindowId> ids;
    for (const auto &entry : open_)
        ids.push_back(entry.first);
    for (WindowId id : ids)
        if (ClientFrame *f = frame(id))
            f->closeFrame();
}

} // namespace kt350
