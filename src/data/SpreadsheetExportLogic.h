#pragma once

#include "core/SheetSession.h"
#include "data/ExportWindowLogic.h"
#include "data/SpreadsheetExportView.h"

#include <QString>
#include <QStringList>

namespace kt350 {

struct ProgramState;

// The spreadsheet export window (id 8): puts the records of one stored measurement file into a
// workbook (worksheet 1) with a line chart of the ion values and, on a secondary axis, the
// climate values, and opens it with the desktop's spreadsheet program.
//
// The records are spooled to a temporary file as they arrive. A workbook is written once, so
// every chart build (at the end of the file, or "&Diagramm erstellen", also during a read)
// writes a complete new workbook from that spool into the temporary folder, in constant
// memory however long the file is. The spreadsheet counts as open (`SheetAppOpen`, which
// also doubles the pressure column of the records read meanwhile) from a successful start
// until the close-out ends with "Ja" or "Nein"; it is kept in the program's world, so a
// window opened again after "Abbrechen" in the close-out asks once more.
class SpreadsheetExportLogic : public ExportWindowLogic {
public:
    SpreadsheetExportLogic(ProgramWorld &world, SpreadsheetExportView &view);
    ~SpreadsheetExportLogic() override;

    // StoredRecordConsumer
    bool BeginExport(int recordCount, const QString &fileName, const QStringList &columnCaptions) override;
    void TakeRecord(const QString &line, bool header) override;
    void EndOfFile() override;
    bool HoldsSheetApp() const override;
    void MarkIncomplete(const QString &what) override;

    // "&Diagramm erstellen" (and the end of the file): false when no chart was made.
    bool CreateChart();
    // Writes the workbook of the records spooled so far to `fileName`, with the chart when
    // `withChart` and there are records; false with `error` when it failed.
    bool WriteWorkbook(const QString &fileName, bool withChart, QString &error);

    // The close-out when the window closes.
    void Closing() override;
    void Tick() override;
    bool NeedsTick() const override;

    // The workbook the last chart build wrote (empty before), and its spool.
    const QString &workbookFile() const { return session_.workbookFile; }
    // Data records spooled (the header not counted).
    int dataRecords() const { return session_.rowsWritten > 0 ? session_.rowsWritten - 1 : 0; }
    // Why the last chart build failed (empty when it did not).
    const QString &lastError() const { return lastError_; }

private:
    ProgramState &state_;
    SpreadsheetExportView &view_;
    SheetSession &session_;
    bool templateNoted_ = false;
    int shownRecordNumber_ = -1;
    QString lastError_;
};

} // namespace kt350
