#pragma once

#include <QString>

namespace kt350 {

class Control;

// The controls of the device settings window that its logic works with, by component name.
enum class Dc {
    // page "Allgemein"
    panKTVersion, panOSVersion,
    dtpKTDate, iseKTTime, btnUhrRead, btnUhrSet, btnUhrSync,
    tsDisplay,
    cbKeyBeep, cbEventBeep,
    cbZeroAtStart, cbNullIntervall, iseAutNullInter,
    tsKTLanguage, tsKTTempUnit,
    // page "Messwertaufzeichnung"
    dtpStartDate, iseStartTime, dtpStopDate, iseStopTime, iseDuration, cbAutoOff, tsStartMode,
    iseMeasInt, btn5Minute,
    // page "Analogausgang"
    eAnaSpannungMax, eAnaStromMax, eIonenMax, eAnaSpannungMin, eAnaStromMin, eIonenMin,
    // page "Systeminfo"
    btnAbrufen, btnExportInfo,
    // bottom
    btnDownload, btnUpload,
    Count
};

constexpr int kDcCount = static_cast<int>(Dc::Count);

// What the device settings logic needs of its window. The window implements it over its
// widgets (the controls through the control adapters); tests implement it with fakes.
class DeviceSettingsView {
public:
    virtual ~DeviceSettingsView() = default;
    // The control of that name; every one exists while the window exists.
    virtual Control &control(Dc which) = 0;
    // Loads the window's captions in the program language in use.
    virtual void initTexts() {}
    // The group "Temperatureinheit" (gbTempUnit).
    virtual void setTempUnitGroupVisible(bool visible) = 0;
    // The status line: text in red on white for errors, else black on the button face.
    virtual void showStatus(const QString &text, bool error) = 0;
    // A modal message about an inconsistent table.
    virtual void showProgramError(const QString &text) = 0;
    // The system-information list (lvSysInfo).
    virtual void clearSysInfo() = 0;
    virtual void addSysInfoLine(const QString &name, const QString &value) = 0;
    virtual void focusSysInfoList() = 0;
    // The page control: index of the active page (0 Allgemein .. 3 Systeminfo).
    virtual int currentPage() const = 0;
    virtual void setCurrentPage(int page) = 0;
};

} // namespace kt350
