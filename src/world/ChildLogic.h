#pragma once

#include "core/StatusLineModel.h"
#include "core/WindowIds.h"

#include <QString>

namespace kt350 {

class ProgramWorld;

// The logic of one child window: what it sends, how it reads the replies, what its tick does.
// It lives as long as its window is open. Constructing it registers its reply handler with the
// dispatcher under the window's id (the dispatcher calls it only while WindowOpen[id]);
// destroying it takes the handler away again. The window lifecycle (ClientWindows) calls the
// hooks below; a view forwards the operator's events to the logic's own functions.
class ChildLogic {
public:
    ChildLogic(ProgramWorld &world, WindowId id);
    virtual ~ChildLogic();
    ChildLogic(const ChildLogic &) = delete;
    ChildLogic &operator=(const ChildLogic &) = delete;

    WindowId id() const { return id_; }
    ProgramWorld &world() const { return world_; }

    // Enqueues a command with this window as its sender.
    void AddOrder(const QString &text, int tag = 0);
    // Writes status-line texts to the program's message log (for a StatusLineModel whose window
    // logs its texts).
    StatusLineModel::LogWriter messageLogWriter() const;

    // A finished order of this window: status 10 reply, 11 link lost, 14 abandoned.
    virtual void HandleReply(int /*status*/, const QString & /*reply*/, int /*tag*/) {}
    // The main window's 30 ms tick, while the window is open.
    virtual void Tick() {}
    // Whether Tick has anything to do now; false lets the tick timer sleep for this window.
    virtual bool NeedsTick() const { return true; }
    // The link went up or down.
    virtual void SetOnOffLine(bool /*online*/) {}
    // Reload the texts (language or device type changed).
    virtual void InitFormVC() {}
    // The window has been shown for the first time; WindowOpen[id] is already set.
    virtual void Shown() {}
    // The window is about to close; WindowOpen[id] is still set.
    virtual void Closing() {}

private:
    ProgramWorld &world_;
    WindowId id_;
};

} // namespace kt350
