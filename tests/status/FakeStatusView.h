/*
 * Records each call from the main window's logic into public fields, so a test can read back what
 * the status area last showed. Text and LED writes are also counted, which lets a test tell a
 * repeated write apart from no write at all.
 */
#pragma once

#include "status/DeviceStatusView.h"

#include <map>

namespace kt350 {

// The main window's status area as plain fields.
struct FakeStatusView : DeviceStatusView {
    std::map<StatusPanel, QString> text;
    std::map<StatusPanel, std::pair<TColor, TColor>> colours;
    std::map<StatusPanel, int> textWrites;
    TColor valueFont = 0;
    bool climate = false;
    bool buttons = false;
    bool recording = false;
    int ledWrites = 0;
    bool ledVisible = false, ledBlink = false;
    TColor ledColour = 0;

    void setPanelText(StatusPanel p, const QString &t) override { text[p] = t; ++textWrites[p]; }
    void setPanelColors(StatusPanel p, TColor b, TColor f) override { colours[p] = {b, f}; }
    void setValueFontColor(TColor f) override { valueFont = f; }
    void setClimateVisible(bool v) override { climate = v; }
    // Returns the flag that setClimateVisible stored, so the logic reads back its own last write.
    bool climateVisible() const override { return climate; }
    void setDeviceButtonsEnabled(bool e) override { buttons = e; }
    void setRecordingDisplay(bool on) override { recording = on; }
    void setIntervalLed(bool v, bool b, TColor c) override { ++ledWrites; ledVisible = v; ledBlink = b; ledColour = c; }
};

} // namespace kt350
