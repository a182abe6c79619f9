#pragma once

#include "status/DeviceStatusView.h"

#include <QWidget>

#include <map>

class QAction;
class QFontMetrics;
class QLabel;
class QPushButton;

namespace kt350 {

class DeviceStatus;
class TArrowBtn;
class TLedCheck;
class ValuePanel;
class WidgetTimer;

// The upper area of the main window: identity and state of the instrument, the mode buttons,
// the record button and LED, and the climate values. Renders what DeviceStatus decides and
// forwards the operator's clicks to it.
class StatusArea : public QWidget, public DeviceStatusView {
    Q_OBJECT
public:
    // The interval LED sits on the tool bar; its visibility goes through its tool-bar action.
    StatusArea(WidgetTimer *timer, TLedCheck *intervalLed, QAction *intervalLedAction, QWidget *parent = nullptr);
    void connectTo(DeviceStatus &status);

    void InitFormVC();
    void setPressureVisible(bool visible);

    // DeviceStatusView
    void setPanelText(StatusPanel panel, const QString &text) override;
    void setPanelColors(StatusPanel panel, TColor background, TColor font) override;
    void setValueFontColor(TColor font) override;
    void setClimateVisible(bool visible) override;
    bool climateVisible() const override;
    void setDeviceButtonsEnabled(bool enabled) override;
    void setRecordingDisplay(bool on) override;
    void setIntervalLed(bool visible, bool blink, TColor colour) override;

    ValuePanel *panel(StatusPanel p) const { return panels_.at(p); }
    QPushButton *modeButton(int tag) const;
    TArrowBtn *recordButton() const { return btnRecord_; }
    TLedCheck *recordLed() const { return lblSpeicher_; }
    // Room left and right of the longest mode-button text.
    static int ModeButtonPadding(const QFontMetrics &fm);

private:
    std::map<StatusPanel, ValuePanel *> panels_;
    std::map<QString, QLabel *> labels_;
    QPushButton *btnNullen_ = nullptr;
    QPushButton *btnStandBy_ = nullptr;
    QPushButton *btnMessen_ = nullptr;
    TArrowBtn *btnRecord_ = nullptr;
    TLedCheck *lblSpeicher_ = nullptr;
    TLedCheck *ledIntervall_ = nullptr;
    QAction *ledIntervallAction_ = nullptr;
    QWidget *panTemp_ = nullptr;
    QWidget *druckBox_ = nullptr;
    bool climateShown_ = false;
};

} // namespace kt350
