#pragma once

#include "settings/BindingEngine.h"
#include "settings/SystemConfigView.h"
#include "settings/UpgradeProcedure.h"
#include "world/ChildLogic.h"

#include <QString>

#include <vector>

namespace kt350 {

class ProgramWorld;
struct ProgramState;

// The logic of the system configuration window (window id 6): network, baud rate, service
// dates, adjustment values, measured-value correction, analogue output, debug switches and
// the instrument's error memory, each value sent by its own button through the binding tables.
//
// It owns the behaviour of the window's controls: it sets their event handlers when it is made,
// so the window only builds widgets and hands their control adapters over through
// SystemConfigView::control().
class SystemConfigLogic : public ChildLogic, private BindingHost {
public:
    static constexpr WindowId kWindowId = WinSystemConfig;

    SystemConfigLogic(ProgramWorld &world, SystemConfigView &view);
    ~SystemConfigLogic() override;

    // ---- lifecycle (called by the window framework)
    // Texts, tables (the MAC rows by the device type of now), page from Client[6].Tag1,
    // online state, and reading all when online.
    void Shown() override;
    // The active page into Client[6].Tag1.
    void Closing() override;
    // Texts, items and visibility by device type and expert switch.
    void InitFormVC() override;
    // Enables the buttons that talk to the instrument; the calibration buttons from firmware
    // 103, the debug switches from 104, the key raw values from 112.
    void SetOnOffLine(bool online) override;
    void HandleReply(int status, const QString &reply, int tag) override;
    // The end message of reading all, then one error-memory request per tick, and the step of a
    // running firmware upgrade.
    void Tick() override;
    bool NeedsTick() const override { return engine_.readAllRunning() || errNext_ >= errLow_ || upgrade_.Running(); }

    StatusLineModel &statusLine() { return engine_.statusLine(); }
    BindingEngine &engine() { return engine_; }
    const std::vector<ErrorMemoryLine> &errorMemory() const { return errorLines_; }
    // The next entry to request and the lowest one (next < low: no read running).
    int errNext() const { return errNext_; }
    int errLow() const { return errLow_; }

    // ---- the buttons' actions (also reached through the buttons' change events)
    void ReadAll();
    void SetBaudrate();
    void SetIPAddresses();
    void SetMac();
    void SetService();
    void SetOutputAdjustment(bool positive);
    void SetAnalogueOutput();
    void SetCalibration(Sc field);
    void SetDebug();
    void SetTftpAddress();
    void ReadErrorMemory();
    void ExportErrorMemory();
    void ClearErrorMemory();
    // "Start" of the firmware upgrade (ignored while it runs).
    void StartUpgrade();
    UpgradeProcedure &upgrade() { return upgrade_; }
    // This computer's address towards the instrument's address (eKTIP) into btnEigeneIP's
    // caption, the button hidden when there is none.
    void ShowOwnAddress();
    // btnEigeneIP: that address as the instrument's TFTP server address, sent.
    void UseOwnAddress();

private:
    // BindingHost
    void SendOrder(const QString &text, int tag) override;
    bool QueueDrained() const override;
    void AddSysMessage(const QString &text, TColor colour, bool quiet) override;
    void ShowProgramError(const QString &text) override;
    void StatusChanged() override;

    Control &c(Sc which) { return view_.control(which); }
    void wireControls();
    void wireField(Sc field);
    void fieldLeft(Sc field);
    bool calibrationLeft(Control &field);
    // The branches of replies that are not order rows; false for an order-row reply.
    bool specialReply(int status, const QString &reply);
    void measuredCorrectionRead(const QString &reply);
    void debugRead(const QString &reply);
    void errorCountRead(const QString &reply);
    void errorEntryRead(const QString &reply);
    void errorMemoryCleared(const QString &reply);
    void upgradeStartRead(const QString &reply);
    void baudRateConfirmed(const QString &reply);
    void stopErrorRead();

    ProgramState &state_;
    SystemConfigView &view_;
    BindingEngine engine_;
    std::vector<ErrorMemoryLine> errorLines_;
    int errNext_ = -1;
    int errLow_ = 0;
    int programBaudAfterReply_ = 0; // the program follows the instrument's new rate (0: no)
    UpgradeProcedure upgrade_;
};

} // namespace kt350
