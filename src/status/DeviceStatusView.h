#pragma once

#include "core/Color.h"

#include <QString>

namespace kt350 {

// The value panels of the main window's device status area.
enum class StatusPanel { SerNr, Geraetetyp, Laufzeit, Status, Stoerung, Akku, TempValue, HumiValue, Druck };

// What the device status logic needs of the main window. The window implements it over its
// widgets; tests implement it with plain members.
class DeviceStatusView {
public:
    virtual ~DeviceStatusView() = default;
    virtual void setPanelText(StatusPanel panel, const QString &text) = 0;
    virtual void setPanelColors(StatusPanel panel, TColor background, TColor font) = 0;
    // Font colour of the identity/state panels: black online, grey offline.
    virtual void setValueFontColor(TColor font) = 0;
    virtual void setClimateVisible(bool visible) = 0;
    virtual bool climateVisible() const = 0;
    virtual void setDeviceButtonsEnabled(bool enabled) = 0;
    // lblSpeicher checked, btnRecord black square (on) or red circle (off)
    virtual void setRecordingDisplay(bool on) = 0;
    virtual void setIntervalLed(bool visible, bool blink, TColor colour) = 0;
};

} // namespace kt350
