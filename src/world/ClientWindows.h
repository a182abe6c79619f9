#pragma once

#include "core/WindowIds.h"
#include "world/ChildLogic.h"

#include <functional>
#include <map>

namespace kt350 {

struct ProgramState;

// One open child window as the lifecycle sees it. The program implements it over an MDI
// sub-window, tests over a plain struct. Closing it (by the operator or by closeFrame) ends in
// ClientWindows::Closed.
class ClientFrame {
public:
    virtual ~ClientFrame() = default;
    virtual ChildLogic &logic() = 0;
    // Shows a newly created window.
    virtual void showFrame() = 0;
    // Restores a minimised or maximised window to its normal size.
    virtual void showNormalFrame() = 0;
    // Brings the window to the front.
    virtual void raiseFrame() = 0;
    virtual bool isMinimizedFrame() const = 0;
    // Closes the window as the operator's close does: it stores its layout into
    // ProgPara.Client[id] and reports Closed.
    virtual void closeFrame() = 0;
};

// Fixed orders in which the main window visits its child windows (ids; ids without a
// registered window are skipped).
inline constexpr WindowId kTickOrder[] = {WinDeviceSettings, WinSystemConfig, WinStoredFiles, WinServiceCounters, WinTextExport,
                                          WinLiveDisplay,    WinManualMode,   WinTextConfig,  WinInterval};
inline constexpr WindowId kOnOffLineOrder[] = {WinDeviceSettings, WinSystemConfig, WinStoredFiles,     WinTextExport, WinSpreadsheetExport,
                                               WinLiveDisplay,    WinManualMode,   WinServiceCounters, WinTextConfig, WinInterval};
inline constexpr WindowId kReopenOrder[] = {WinDeviceSettings, WinStoredFiles, WinLiveDisplay, WinInterval};

// The child windows of the program by id: which can be created, which are open, the open/raise
// policy, WindowOpen[id], and the fixed orders of the tick, the online switch, the text reload,
// the reopening at start and the closing at shutdown. It belongs to the world, so a window's
// logic opens, finds and closes other windows here: by id, and as the typed interface it needs.
class ClientWindows {
public:
    // Creates the window of an id; null when it cannot be made.
    using Factory = std::function<ClientFrame *(WindowId id)>;

    explicit ClientWindows(ProgramState &state);

    void Register(WindowId id, Factory factory);
    bool IsRegistered(WindowId id) const;

    // Opens the window, or brings an open one to the front. The text configuration and the
    // interval window are only shown (restored when minimised), the others restored and raised.
    // False when no window is registered for the id or it could not be made.
    bool Open(WindowId id);
    // Closes the open window of an id as the operator's close does; nothing when it is not open.
    void Close(WindowId id);
    // Told by a frame when it has closed: WindowOpen[id] is cleared and the frame forgotten.
    void Closed(WindowId id);
    // Forgets every factory and frame: the window system that made them is gone.
    void Reset();

    // The open window of an id, null when it is not open.
    ClientFrame *frame(WindowId id) const;
    ChildLogic *logic(WindowId id) const;
    // The logic of the open window of an id as the interface `Window`; null when the window is
    // not open or its logic does not offer that interface.
    template <typename Window>
    Window *find(WindowId id) const
    {
        return dynamic_cast<Window *>(logic(id));
    }

    // The 30 ms tick of the open windows, in their fixed order.
    void Tick();
    // Whether any open window wants its tick now.
    bool NeedsTick() const;
    // The online switch of the open windows, in their fixed order.
    void SetOnOffLine(bool online);
    // Reloads the texts of every open window, by id.
    void ReinitTexts();
    // Opens, in their fixed order, the windows that were open at the last exit.
    void Reopen(const std::function<bool(WindowId)> &wasOpen);
    // Closes every open window (at shutdown), by id.
    void CloseAll();

private:
    ProgramState &state_;
    std::map<WindowId, Factory> factories_;
    std::map<WindowId, ClientFrame *> open_;
};

} // namespace kt350
