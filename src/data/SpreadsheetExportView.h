#pragma once

#include "data/ExportView.h"

#include <QString>

namespace kt350 {

// What the spreadsheet export logic needs of its window, besides the export shell's progress
// bar and status line, and of the desktop it runs on.
class SpreadsheetExportView : public virtual ExportView {
public:
    enum class SaveAnswer { Yes, No, Cancel };

    // "Satz-Nr.:" and "von:".
    virtual void setRecordNumber(int number) = 0;
    virtual void setRecordTotal(int total) = 0;
    // The chart title entry.
    virtual void setChartTitle(const QString &title) = 0;
    virtual QString chartTitle() const = 0;
    virtual void focusChartTitle() = 0;
    // Opens the workbook file with the desktop's default application; false when none is set
    // up for it (or it could not be started).
    virtual bool openWorkbook(const QString &fileName) = 0;
    // A modal message (the spreadsheet could not be started).
    virtual void showMessage(const QString &text) = 0;
    // The close-out question (Yes, No, Cancel) and its save dialog; an empty name when the
    // operator cancelled the dialog.
    virtual SaveAnswer askSave(const QString &text) = 0;
    virtual QString askSaveFileName(const QString &folder, const QString &proposedName) = 0;
};

} // namespace kt350
