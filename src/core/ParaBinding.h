#pragma once

#include "core/Para.h"

#include <QString>

#include <array>
#include <functional>
#include <variant>
#include <vector>

namespace kt350 {

class Control;

// Value type codes of the binding rows.
enum ParaType : int {
    ParaBool = 0,     // "1"/"0" in the file; check box
    ParaInt = 1,      // decimal; edit field
    ParaSingle = 2,   // float text; edit field
    ParaString = 3,   // text as is; edit field (trimmed)
    ParaSpinText = 5, // text; text spin, display text of the selected item
    ParaEditText = 6, // as ParaString
    ParaSpinPos = 7,  // integer; text spin, selected position
    ParaDateTime = 8, // float text; no control
};

// The field of ProgPara that a row stands for.
using ParaValuePtr = std::variant<bool *, int *, float *, double *, QString *>;

// One row of the binding table: section, key, field, type code, default text and the control
// of the program settings window that edits the field (nullptr for none). `cName` is the name
// of that control, kept so that controls can be attached after the table was built.
struct Tpsl {
    QString s;
    QString n;
    ParaValuePtr pV;
    void *pSP = nullptr; // never set or read
    int iT = ParaString;
    QString sDef;
    Control *pC = nullptr;
    QString cName;
};

// Finds a control of the program settings window by its name; nullptr when there is none.
using ControlLookup = std::function<Control *(const QString &controlName)>;

// Default layout of every window, the source of the defaults of the CLIENT_n keys. Tag1 and
// Tag2 default to the width times 0.75 and 0.25, rounded to the nearest integer, halves to even.
const std::array<TClientPos, kClientSlots> &ClientDefaults();

// The rows for every persisted field of `para`, in file order: General, FileAndPath,
// CLIENT_0 .. CLIENT_12, Intermittend. Controls are looked up by name when `controls` is set.
std::vector<Tpsl> BuildParaBinding(TPara &para, const ControlLookup &controls = {});

// Sets pC of every row that names a control from `controls` (nullptr where it finds none).
void AttachControls(std::vector<Tpsl> &rows, const ControlLookup &controls);

// True when the row's field has the type its code needs (bool for 0, int for 1 and 7,
// float for 2, double for 8, text for all others).
bool ParaTypeMatches(const Tpsl &row);

} // namespace kt350
