#pragma once

#include "app/data/StoredFilesWidgets.h"
#include "app/frame/ChildView.h"
#include "data/StoredFilesLogic.h"

namespace kt350 {

// The stored measurement files window "Messwertverarbeitung" (form TfMesswert, window id 4):
// the directory of the measurement files stored in the instrument, deleting them, and exporting
// one of them to text or to a spreadsheet.
class StoredFilesWindow : public ChildView {
public:
    explicit StoredFilesWindow(const ChildContext &context);

    ChildLogic &logic() override { return logic_; }
    StoredFilesLogic &filesLogic() { return logic_; }
    StoredFilesPanel &panel() { return *panel_; }

private:
    StoredFilesPanel *panel_;
    StoredFilesLogic logic_;
};

} // namespace kt350
