#pragma once

#include <QString>

namespace kt350 {

class Control;

// The controls of the service counters window that its logic works with, by component name.
enum class Svc {
    // page "Zähler": identity and counters
    eSerNr, eBSZ, eFahrten, ePreAmpNr,
    btnReadCounter, btnSetSerNr, btnSetBSZ, btnSetCounter, btnSetPreAmpNr,
    // group "Zähler für Justagedaten", in the order of the THA reply
    eCountAuf, eCountZu, eFan, eBatt, eMac, eCalibDate, eLastCalibDate, eBarometer, eAnaOutNeg, eAnaOutPos,
    // calibration values
    eCalNegLow, eCalNegHigh, eCalPosLow, eCalPosHigh,
    btnReadKalCounter, btnSetCalCounter, btnSetZero,
    // page "Speichermonitor"
    eEAdr, eERead, eEWrite, btnERead, btnEWrite,
    eRAdr, eRRead, eRWrite, btnRRead, btnRWrite,
    Count
};

constexpr int kSvcCount = static_cast<int>(Svc::Count);

// What the service counters logic needs of its window. The window implements it over its
// widgets (the controls through the control adapters); tests implement it with fakes.
class ServiceCountersView {
public:
    virtual ~ServiceCountersView() = default;
    // The control of that name; every one exists while the window exists.
    virtual Control &control(Svc which) = 0;
    // Loads the window's captions in the program language in use.
    virtual void initTexts() {}
    // The status line: text in red on white for errors, else black on the button face.
    virtual void showStatus(const QString &text, bool error) = 0;
    // The page "Speichermonitor".
    virtual void setMemoryPageVisible(bool visible) = 0;
    // The memory log (mem1): one line more at its end, or emptied.
    virtual void appendLogLine(const QString &line) = 0;
    virtual void clearLog() = 0;
};

} // namespace kt350
