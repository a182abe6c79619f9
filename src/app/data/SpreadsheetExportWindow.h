#pragma once

#include "app/data/SpreadsheetExportWidgets.h"
#include "app/frame/ChildView.h"
#include "data/SpreadsheetExportLogic.h"

namespace kt350 {

// The spreadsheet export window "Messwerte nach EXCEL" (form TFormEXCEL, window id 8): the
// records read from one stored measurement file as a workbook with its chart.
class SpreadsheetExportWindow : public ChildView {
public:
    explicit SpreadsheetExportWindow(const ChildContext &context);

    ChildLogic &logic() override { return logic_; }
    SpreadsheetExportLogic &sheetLogic() { return logic_; }
    SpreadsheetExportPanel &panel() { return *panel_; }

private:
    SpreadsheetExportPanel *panel_;
    SpreadsheetExportLogic logic_;
};

} // namespace kt350
