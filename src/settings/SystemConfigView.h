#pragma once

#include "core/Color.h"

#include <QString>

namespace kt350 {

class Control;

// The controls of the system configuration window that its logic works with, by component
// name. Groups, pictures, labels and the error-memory page are controls too: the logic shows,
// hides, enables and colours them like any other.
enum class Sc {
    // page "Kommunikation"
    eMac, btnSetMac, eKTIP, eNetMask, eGateWay, btnSetIP, eHostname, btnSetHostname, cbRoot, btnRootVerz,
    gbBaud, tsBaud, btnSetBaudrate, imgBaudWarn,
    // page "Firmwareupgrade"
    eTFTPIP, btnSetTFTPIP, btnEigeneIP, cbUpgradeHW, bntUpgrade, btnClrUpdate,
    // page "Service"
    eServiceStunden, dtpService, sService, btnSetWartung, lblLastCalib, dtpLastCalib, eLastCalibTime,
    gbDebug, cbDebNetz, cbDebKeyRawValues, cbDeb3, cbDeb4, cbDeb5, btnSetDebug,
    // page "Justagewerte"
    eFan, btnSetFan, eSealOpen, bbtnSetSealOpen, eSealClose, btnSetSealClose, eAkku, btnSetAkkuSpannung,
    eAkkuOffset, lblBarometer, eBarometer, btnSetBaroWert, lblBaroOffset, eBaroOffset,
    eCalNegLow, eCalNegHigh, eCalPosLow, eCalPosHigh, btnCalNegLow, btnCalNegHigh, btnCalPosLow, btnCalPosHigh,
    gbAnaOut, eSpannNeg, btnSetAnaJustNeg, eNegOffset, eSpannPos, btnSetAnaJustPos, ePosOffset, btnSetAnaOut,
    eOutNeg, eOutPos,
    // page "Fehlerspeicher" (the page itself) and its buttons
    tsErrMem, btnErrMemRead, btnErrMemExport, btnClearErrMem,
    // bottom
    btnDownload,
    Count
};

constexpr int kScCount = static_cast<int>(Sc::Count);

// The pages of the window, in their order; the index is kept in Tag1 of the window's layout.
enum class ScPage { Communication = 0, Upgrade = 1, Service = 2, Adjustment = 3, ErrorMemory = 4 };
constexpr int kScPageCount = 5;

// The two radio groups of the analogue output ("0V", "5V", "10V").
enum class OutputGroup { Negative, Positive };

// One line of the error-memory list as shown: the entry number as caption, the direction as
// picture, and the four texts of the columns.
struct ErrorMemoryLine {
    int number = 0;
    int direction = 0;
    QString dateTime;
    QString status;
    QString event;
    QString operatingTime;
};

// The answer to the question before a baud-rate change of the instrument.
enum class BaudAnswer { Cancel, InstrumentOnly, InstrumentAndProgram };

// What the system configuration logic needs of its window. The window implements it over its
// widgets; tests implement it with fakes.
class SystemConfigView {
public:
    virtual ~SystemConfigView() = default;
    // The control of that name; every one exists while the window exists.
    virtual Control &control(Sc which) = 0;
    // Loads the window's captions in the program language in use (and the upgrade steps).
    virtual void initTexts() {}
    // The MAC address may be typed (expert mode) or only read.
    virtual void setMacEditable(bool editable) = 0;
    // The item index chosen in a radio group of the analogue output.
    virtual int outputLevel(OutputGroup group) const = 0;
    // The status line: text in red on white for errors, else black on the button face.
    virtual void showStatus(const QString &text, bool error) = 0;
    // A modal message about an inconsistent table.
    virtual void showProgramError(const QString &text) = 0;
    // The error-memory list (lvErrMem).
    virtual void clearErrorMemory() = 0;
    virtual void addErrorMemoryLine(const ErrorMemoryLine &line) = 0;
    // Questions (warning icon): Yes/No, and the three-way question before a baud-rate change.
    virtual bool askYesNo(const QString &text) = 0;
    virtual BaudAnswer askBaudChange(const QString &text) = 0;
    // The step list of the firmware upgrade (lines 1 … 6): the selected line, the "Ergebnis"
    // cell of a line, and all "Ergebnis" cells emptied.
    virtual void selectUpgradeStep(int line) = 0;
    virtual void setUpgradeResult(int line, const QString &result) = 0;
    virtual void clearUpgradeResults() = 0;
    // The LED button "Start" held down (caption "gestartet") or released.
    virtual void setUpgradeButtonDown(bool down) = 0;
    // The page control: index of the active page (ScPage).
    virtual int currentPage() const = 0;
    virtual void setCurrentPage(int page) = 0;
};

} // namespace kt350
