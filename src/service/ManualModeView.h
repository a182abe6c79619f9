#pragma once

#include "core/Color.h"

#include <QString>

namespace kt350 {

class Control;

// The controls of the manual mode window that its logic works with, by component name.
enum class Mc {
    // page "Analog Ausgang"
    eOutPos, eOutNeg, btnNegOut, btnGetOutPos,
    // page "Offseteinstellung"
    eDACPosAus, eDACPosEin, eDACNegAus, eDACNegEin,
    btnPosOffset, btnNegOffset, btnGetOffsetPos, btnGetOffsetNeg,
    eInkPOff0, eInkPOff1, eInkPOff2, eInkPOff3, eInkPOff4, eInkPOff5, eInkPOff6, eInkPOff7,
    eInkNOff0, eInkNOff1, eInkNOff2, eInkNOff3, eInkNOff4, eInkNOff5, eInkNOff6, eInkNOff7,
    // page "Verstärkerabgleich"
    labIonNeg, labIonPos, tsMBNeg, tsMBPos, btnGetMBNeg, btnGetMBPos,
    btnStart, btnStop, eWartezeit,
    // page "Fernbedienung Aggregate"
    btnLuefterEin, btnLuefterAus, btnReadLuefter,
    btnElektrodeZu, btnElektrodeAuf, btnGetElektrode,
    Count
};

constexpr int kMcCount = static_cast<int>(Mc::Count);

// The LEDs of the remote-control page.
enum class ManualLed { Luefter, ElektrodeZu, ElektrodeAuf };

// What the manual mode logic needs of its window. The window implements it over its widgets
// (the controls through the control adapters); tests implement it with fakes.
class ManualModeView {
public:
    virtual ~ManualModeView() = default;
    // The control of that name; every one exists while the window exists.
    virtual Control &control(Mc which) = 0;
    // Loads the window's captions in the program language in use.
    virtual void initTexts() {}
    // The status line: text in red on white for errors, else black on the button face.
    virtual void showStatus(const QString &text, bool error) = 0;
    virtual void setLed(ManualLed led, bool lit, TColor colour) = 0;
    // The result grid of the amplifier balance: 9 rows (0 the headings), 3 columns (0 the range).
    virtual void setGridCell(int row, int column, const QString &text) = 0;
    virtual QString gridCell(int row, int column) const = 0;
};

} // namespace kt350
