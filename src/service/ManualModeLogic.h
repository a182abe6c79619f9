#pragma once

#include "service/AmplifierBalance.h"
#include "service/ManualModeView.h"
#include "world/ChildLogic.h"

#include <QString>

#include <array>

namespace kt350 {

struct ProgramState;
struct FieldRule;

// The logic of the manual mode window (window id 10): the analogue outputs, the offset
// converters of the pre-amplifiers, the measuring range of each electrode, fan and electrode
// shutter driven by hand, and the amplifier balance. It sets the event handlers of the window's
// controls; the window only builds the widgets.
class ManualModeLogic final : public ChildLogic, private AmplifierBalanceHost {
public:
    static constexpr WindowId kWindowId = WinManualMode;

    // Field colours of the service windows.
    static constexpr TColor kRequested = colors::SkyBlue;
    static constexpr TColor kReceived = colors::MoneyGreen;
    static constexpr TColor kInvalid = colors::Red;
    static constexpr TColor kSent = SystemColor(24);         // info-tip background
    static constexpr TColor kEdited = Rgb(185, 209, 234);    // an offset changed by the operator

    ManualModeLogic(ProgramWorld &world, ManualModeView &view);
    ~ManualModeLogic() override;

    // ---- lifecycle
    void Shown() override;
    void InitFormVC() override;
    void SetOnOffLine(bool online) override;
    void HandleReply(int status, const QString &reply, int tag) override;
    // The amplifier balance; it waits while the link is down.
    void Tick() override;
    bool NeedsTick() const override { return balance_.scan().running(); }

    // ---- actions of the controls (also reachable through the controls' change events)
    void SendOutputs();
    void QuickValueClick(int tag);
    void ReadOutputs();
    void SendOffsets(int polarity);
    void ReadOffsets(int polarity);
    void ReadRange(int polarity);
    void RangeSpinChanged(int polarity);
    void SetFan(bool on);
    void ReadFan();
    void SetShutter(bool open);
    void ReadShutter();
    // A double click on a live reading.
    void ReadLiveValues();
    void StartClick();
    void StopClick();

    StatusLineModel &statusLine() { return status_; }
    const AmplifierBalance &balance() const { return balance_; }
    // The last valid value of an output or offset field (0 before the first).
    double lastValid(Mc field) const;

private:
    // AmplifierBalanceHost
    void SendBalanceOrder(const QString &text) override { AddOrder(text); }
    void BalanceRunningChanged() override { updateScanButtons(); }
    void ClearBalanceResults() override;
    void SetBalanceResult(int row, int column, const QString &text) override { view_.setGridCell(row, column, text); }
    void ShowAutomaticRanges() override;
    QString NegReadingText() const override;
    QString PosReadingText() const override;
    QString DwellText() const override;
    void SetDwellText(const QString &text) override;

    Control &c(Mc which) const { return view_.control(which); }
    void wireControls();
    void wireNumberField(Mc field, const FieldRule &rule, bool offset);
    void wireButton(Mc button, void (ManualModeLogic::*action)());
    // Checks a number field as leaving it does; false when it was refused (focus kept there).
    bool validate(Mc field);
    void showError(const QString &text);
    void setRangeSpin(int polarity, int code);
    void updateScanButtons();
    void handleShutter(int status, const QString &reply);
    void handleFan(int status, const QString &reply);
    void handleOffsets(int status, const QString &reply);
    void handleOutputs(int status, const QString &reply);
    void handleRange(int status, const QString &reply);
    void handleLiveValues(int status, const QString &reply);

    ProgramState &state_;
    ManualModeView &view_;
    StatusLineModel status_;
    AmplifierBalance balance_;
    std::array<double, kMcCount> lastValid_{};
    TColor fanColour_ = colors::Yellow;
};

} // namespace kt350
