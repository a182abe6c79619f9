#pragma once

#include "core/StatusLineModel.h"
#include "service/ServiceCountersTables.h"
#include "service/ServiceCountersView.h"
#include "world/ChildLogic.h"

#include <QString>

namespace kt350 {

struct ProgramState;

// The logic of the service counters window (window id 7): the instrument's identity numbers,
// counters, adjustment counters and calibration values read and overwritten, and single cells
// of its EEPROM and RAM read and written.
//
// Field colours: sky blue = requested, money green = received, red = invalid reply or input,
// window colour = edited by the operator since. It owns the behaviour of the window's controls:
// it sets their event handlers when it is made, so the window only builds widgets and hands
// their control adapters over through ServiceCountersView::control().
class ServiceCountersLogic final : public ChildLogic {
public:
    static constexpr WindowId kWindowId = WinServiceCounters;

    ServiceCountersLogic(ProgramWorld &world, ServiceCountersView &view);

    // ---- lifecycle (called by the window framework)
    // Online: reads everything, sets the memory page and empties the log; then the link
    // state and the fields of the device type.
    void Shown() override;
    // The memory page by the firmware; the buttons that need the link by the link state.
    void SetOnOffLine(bool online) override;
    // Texts, and the second-generation fields enabled by the device type.
    void InitFormVC() override;
    void HandleReply(int status, const QString &reply, int tag) override;
    bool NeedsTick() const override { return false; }

    StatusLineModel &statusLine() { return status_; }

    // ---- the actions of the buttons (also reachable through the buttons' change events)
    void ReadCounters();
    void ReadAdjustCounters();
    // The set button beside one counter field.
    void SetCounter(const CounterRow &row);
    void SetAdjustCounters();
    void ZeroAdjustCounters();
    void MemoryRead(const MemoryRow &memory);
    void MemoryWrite(const MemoryRow &memory);
    // A double click on the heading of the memory log empties it.
    void LogHeadingDoubleClicked();
    // Enter moves the focus on (the window does that) and clears the status line.
    void EnterPressed();

private:
    Control &c(Svc which) { return view_.control(which); }
    void wireControls();
    void refuse(Svc field, const QString &message);
    // A text set by a reply or a button: a changed text resets the colour, as the
    // operator's edit does.
    void putText(Svc field, const QString &text);
    void received(Svc field, const QString &text);
    bool calibrationAvailable() const;
    void handleCounter(const CounterRow &row, int status, const QString &reply);
    void handleAdjustCounters(int status, const QString &reply);
    void handleCalibration(int status, const QString &reply);
    void handleMemory(const MemoryRow &memory, int status, const QString &reply);

    ProgramState &state_;
    ServiceCountersView &view_;
    StatusLineModel status_;
};

} // namespace kt350
