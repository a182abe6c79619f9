#pragma once

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "status/DeviceStatusView.h"
#include "world/ProgramWorld.h"

#include <QString>

#include <functional>

namespace kt350 {

// The main window's device status logic: decoding of TID/TIS/TMH, the mode and record
// commands with their TAM/TAR replies, the online/offline switch and the status poll of the
// 30 ms tick. The window forwards its events here and renders through DeviceStatusView.
class DeviceStatus {
public:
    struct Hooks {
        // SetOnOffLine of the open child windows, in their fixed order
        std::function<void(bool online)> childrenOnOffLine;
        std::function<void()> reinitWindowTexts;
        // reopen the windows that were open at the last exit (called once, when online)
        std::function<void()> reopenWindows;
    };

    DeviceStatus(ProgramWorld &world, DeviceStatusView &view, Hooks hooks);

    // Online/offline switch; only the dispatcher calls it.
    void SetOnlineState(bool online);

    // Decoders, called for every valid reply beginning with TID, TIS or TMH.
    void DecodeReply(const QString &reply);
    void DecodeTID(const QString &reply);
    void DecodeTIS(const QString &reply);
    void DecodeTMH(const QString &reply);

    // Reply handler of the main window (TAM, TAR).
    void HandleReply(int status, const QString &reply, int tag);

    // Reloads the state and fault texts in the program language in use and shows the current
    // ones again.
    void InitTexts();
    void ShowOperatingState(int word);
    void ShowFault(int word);
    void SetRecording(bool on);

    // User actions.
    void ModeButtonClicked(int tag);  // 8 zero adjustment, 2 stand-by, 4 measuring
    void RecordButtonClicked();
    void PanelDoubleClicked(StatusPanel panel);

    // Steps of the 30 ms tick that belong to the status: interval LED, status poll, reopening.
    void Tick();

    // Set once at start-up: the first tick with the link up reopens the windows.
    void SetReopenPending(bool pending) { reopenPending_ = pending; }
    bool ReopenPending() const { return reopenPending_; }
    // Whether the next tick would change the interval LED (the run's state changed since).
    bool IntervalLedOutdated() const;
    TDateTime PollTime() const { return pollTime_; }
    // Whether a status poll has nothing to do but set the next poll time: online without
    // cyclic status reading.
    bool PollsIdle() const;
    // The ticks lie every `tickMs` after `lastTick`. Moves the poll time on as the idle polls
    // of the ticks slept through would have done: those at or after `from` and before `until`.
    void SkipIdlePolls(TDateTime lastTick, TDateTime from, TDateTime until, int tickMs);

    static QString DeviceTypeLabel(int deviceType);

private:
    struct LedState {
        bool visible, blink;
        TColor colour;
    };
    LedState wantedIntervalLed() const;
    void updateIntervalLed();
    bool probeUnsent() const;
    QChar decimalSeparator() const;

    ProgramWorld &world_;
    ProgramState &state_;
    const Clock &clock_;
    DeviceStatusView &view_;
    Hooks hooks_;
    TDateTime pollTime_ = 0;
    bool reopenPending_ = false;
    // last values written to the interval LED (written only on change)
    bool ledKnown_ = false;
    bool ledVisible_ = false;
    bool ledBlink_ = false;
    TColor ledColour_ = 0;
    QString lastAkkuText_;
};

} // namespace kt350
