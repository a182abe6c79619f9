/*
 * Makes fake child frames when the window set opens a registered id, counts them per id and keeps
 * the open one by id. Closing a frame tells its logic, then the window set, drops any logic the
 * frame owns and moves the frame to closed_, so it outlives its own closeFrame call.
 */
#include "support/FakeFrames.h"

namespace kt350::test {

FakeChildFrame::FakeChildFrame(FakeFrames &owner, WindowId id, ChildLogic &logic, std::unique_ptr<ChildLogic> owned)
    : owner_(owner), id_(id), logic_(&logic), owned_(std::move(owned))
{
}

void FakeChildFrame::closeFrame()
{
    logic_->Closing();
    owner_.windows().Closed(id_);
    owned_.reset();
    // Last step: from here the frame lives in closed_ until FakeFrames goes.
    owner_.closed(id_);
}

// Frames still open are reported closed to the window set without their logic hearing Closing.
FakeFrames::~FakeFrames()
{
    // the window set must not keep frames that are gone
    for (auto &[id, frame] : open_)
        windows_.Closed(id);
    windows_.Reset();
}

void FakeFrames::Register(WindowId id, LogicMaker make)
{
    windows_.Register(id, [this, make = std::move(make)](WindowId which) { return this->make(which, nullptr, make); });
}

void FakeFrames::Lend(WindowId id, ChildLogic &logic)
{
    windows_.Register(id, [this, &logic](WindowId which) { return make(which, &logic, {}); });
}

ClientFrame *FakeFrames::make(WindowId id, ChildLogic *lent, const LogicMaker &maker)
{
    // A maker returning null makes no frame and is not counted.
    std::unique_ptr<ChildLogic> owned = lent ? nullptr : maker();
    ChildLogic *logic = lent ? lent : owned.get();
    if (!logic)
        return nullptr;
    ++made_[id];
    auto &slot = open_[id];
    slot = std::make_unique<FakeChildFrame>(*this, id, *logic, std::move(owned));
    return slot.get();
}

void FakeFrames::closed(WindowId id)
{
    const auto it = open_.find(id);
    if (it == open_.end())
        return;
    closed_.push_back(std::move(it->second));
    open_.erase(it);
}

FakeChildFrame *FakeFrames::frame(WindowId id) const
{
    const auto it = open_.find(id);
    return it == open_.end() ? nullptr : it->second.get();
}

int FakeFrames::made(WindowId id) const
{
    const auto it = made_.find(id);
    return it == made_.end() ? 0 : it->second;
}

} // namespace kt350::test
