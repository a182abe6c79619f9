#pragma once

#include "world/ChildLogic.h"
#include "world/ClientWindows.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kt350::test {

class FakeFrames;

// One open child window without a window system. Closing it works as the program's frame does:
// the logic hears Closing, then the window set hears Closed; a logic the frame made goes with it.
class FakeChildFrame final : public ClientFrame {
public:
    FakeChildFrame(FakeFrames &owner, WindowId id, ChildLogic &logic, std::unique_ptr<ChildLogic> owned);

    ChildLogic &logic() override { return *logic_; }
    void showFrame() override { ++shows; }
    void showNormalFrame() override { minimized = false; }
    void raiseFrame() override { ++raises; }
    bool isMinimizedFrame() const override { return minimized; }
    void closeFrame() override;

    int shows = 0;
    int raises = 0;
    bool minimized = false;

private:
    FakeFrames &owner_;
    WindowId id_;
    ChildLogic *logic_;
    std::unique_ptr<ChildLogic> owned_;
};

// The frames of the world's window set in a test: registers a factory per window id, makes a
// frame when the window set opens the id and forgets it when it closes.
class FakeFrames {
public:
    using LogicMaker = std::function<std::unique_ptr<ChildLogic>()>;

    explicit FakeFrames(ClientWindows &windows) : windows_(windows) {}
    ~FakeFrames();
    FakeFrames(const FakeFrames &) = delete;
    FakeFrames &operator=(const FakeFrames &) = delete;

    // Window `id` opens with a new logic from `make`, which is destroyed when the window closes.
    void Register(WindowId id, LogicMaker make);
    // Window `id` opens over a logic that the test keeps (it outlives every opening).
    void Lend(WindowId id, ChildLogic &logic);

    // The open frame of an id, else null.
    FakeChildFrame *frame(WindowId id) const;
    // How often the window of an id was made.
    int made(WindowId id) const;

    ClientWindows &windows() const { return windows_; }

private:
    friend class FakeChildFrame;
    ClientFrame *make(WindowId id, ChildLogic *lent, const LogicMaker &maker);
    void closed(WindowId id);

    ClientWindows &windows_;
    std::map<WindowId, std::unique_ptr<FakeChildFrame>> open_;
    std::vector<std::unique_ptr<FakeChildFrame>> closed_; // frames end after the call that closed them
    std::map<WindowId, int> made_;
};

} // namespace kt350::test
