#pragma once

#include "settings/BindingEngine.h"
#include "settings/DeviceSettingsView.h"
#include "settings/StoragePeriod.h"
#include "settings/SysInfoConverters.h"
#include "world/ChildLogic.h"

#include <QString>

#include <memory>
#include <vector>

namespace kt350 {

class ProgramWorld;
struct ProgramState;

// The logic of the device settings window (window id 3): the instrument's user settings
// read and written through the binding tables, the clock buttons, the storage period, the
// analogue output limits and the system-information list.
//
// It owns the behaviour of the window's controls: it sets their event handlers (user change,
// entering, leaving, keys) when the window is shown, so the window only builds widgets and
// hands their control adapters over through DeviceSettingsView::control().
class DeviceSettingsLogic : public ChildLogic, private BindingHost {
public:
    static constexpr WindowId kWindowId = WinDeviceSettings;

    DeviceSettingsLogic(ProgramWorld &world, DeviceSettingsView &view);
    ~DeviceSettingsLogic() override;

    // ---- lifecycle (called by the window framework)
    // The window was shown: texts, tables, page from Client[3].Tag1, online state, and
    // reading all when online.
    void Shown() override;
    // The window is about to close: the active page into Client[3].Tag1.
    void Closing() override;
    // Texts and items, visibility by device type, system-information table.
    void InitFormVC() override;
    // Enables or disables the buttons that talk to the instrument.
    void SetOnOffLine(bool online) override;
    // The reply handler: tag 200 system information, every other tag an order row.
    void HandleReply(int status, const QString &reply, int tag) override;
    // The 30 ms tick: the end messages of reading and writing all.
    void Tick() override;
    bool NeedsTick() const override { return engine_.readAllRunning() || engine_.writeAllRunning(); }

    // ---- the status line; its texts also go to the message log
    StatusLineModel &statusLine() { return engine_.statusLine(); }

    // ---- for the window and tests
    BindingEngine &engine() { return engine_; }
    const BindingEngine &engine() const { return engine_; }
    StoragePeriod &storagePeriod() { return *period_; }
    // The rows that "Von KT350 lesen" / "In KT350 schreiben" send for the current device type.
    std::vector<int> readList() const;
    std::vector<int> writeList() const;

    // The actions of the buttons (also reachable through the buttons' change events).
    void ReadAll();
    void WriteAll();
    void ClockRead();
    void ClockSet();
    void ClockSync();
    void StartInThreeMinutes();
    void RequestSysInfo();
    void ExportSysInfo();

private:
    // BindingHost
    void SendOrder(const QString &text, int tag) override;
    bool QueueDrained() const override;
    void AddSysMessage(const QString &text, TColor colour, bool quiet) override;
    void ShowProgramError(const QString &text) override;
    void StatusChanged() override;
    void DurationShown(int index, bool valid, TColor colour) override;
    void SysInfoCleared() override;
    void SysInfoLineAdded(const QString &name, const QString &value) override;

    Control &c(Dc which) { return view_.control(which); }
    bool promptly() const;
    void sendIfPromptly(int row);
    void wireControls();
    void wireSpin(Dc spin, int row, bool clearStatus);
    void wireCheckBox(Dc box, int row);
    void wireStart(Dc which);
    void wireEnd(Dc which);
    void wireVoltsAndAmps(Dc volts, Dc amps, int row);
    void wireIons(Dc ions, int min, int max, int row);
    void startChanged(Control &changed);
    void startLeft(Control &left);
    void endLeft(Control &left, StoragePeriod::Change kind);
    void spinChanged(Dc spin, int row, bool clearStatus);
    // Leaving a volts (or mA) field: check, set the coupled field, write under PPromptly.
    void analogueLeft(Control &field, Control &coupled, double max, double factor, int row);
    void ionsLeft(Control &field, int min, int max, int row);
    // The lower limit of an analogue output pair lies not above the upper one; otherwise the
    // field just left is refused with a message and keeps the focus.
    bool limitsInOrder(Control &left);
    // A storage interval of 00:00:00 is never written: refused with its own message.
    bool storageIntervalZero();
    void refuseStorageInterval();

    ProgramState &state_;
    DeviceSettingsView &view_;
    BindingEngine engine_;
    SysInfoConverters converters_;
    std::unique_ptr<StoragePeriod> period_;
    bool durationRead_ = false; // the last duration shown from a reply was valid
};

} // namespace kt350
