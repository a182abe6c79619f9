// The spreadsheet export window of the program against the simulated instrument on port SIM:
// a stored file is exported from the stored-files window, the workbook is written with its
// chart and handed to the (replaced) desktop opener, and closing the window asks to save it.
#include "../WorkbookParts.h"

#include "StoredFilesSimFixture.h"
#include "app/data/SpreadsheetExportWindow.h"
#include "app/data/StoredFilesWindow.h"
#include "widgets/StatusLine.h"

#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace kt350::testing {
namespace {

// Saves a picture of the window when KT350_SCREENSHOTS names a folder.
void Screenshot(QWidget *widget, const char *name)
{
    // With the variable unset or empty, no picture is taken.
    const QString folder = qEnvironmentVariable("KT350_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

using SpreadsheetExportSim = StoredFilesSimFixture;

TEST_F(SpreadsheetExportSim, ExportsAStoredFileIntoAWorkbookWithItsChart)
{
    StoredFilesWindow *files = openStoredFilesOnline();
    ASSERT_NE(files, nullptr);
    StoredFilesLogic &logic = files->filesLogic();
    QTreeWidget *list = files->panel().list();

    // A short file with climate values throughout.
    const auto &held = instrument->model().files().files();
    // Picks the file with the fewest records among those with at least five, no climate fault and
    // temperatureUnit unset. Example: candidates of 12, 7 and 5 records give the one with 5.
    const sim::StoredFile *chosen = nullptr;
    for (const sim::StoredFile &f : held)
        if (f.fixedRecords >= 5 && f.climateFaultFrom <= 0 && !f.temperatureUnit && (!chosen || f.fixedRecords < chosen->fixedRecords))
            chosen = &f;
    ASSERT_NE(chosen, nullptr);
    const auto found = list->findItems(chosen->name, Qt::MatchExactly, ColName);
    ASSERT_EQ(found.size(), 1);
    // Clearing the selection first makes the chosen file the only one selected for export.
    list->clearSelection();
    found.front()->setSelected(true);

    QTest::mouseClick(files->panel().sheetButton(), Qt::LeftButton);
    ASSERT_TRUE(state().WindowOpen[WinSpreadsheetExport]) << "the export opens the spreadsheet window";
    SpreadsheetExportWindow *sheet = view<SpreadsheetExportWindow>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(state().SheetAppOpen);
    QStringList opened;
    // The override records each workbook path and reports success, so nothing is handed to the
    // desktop.
    sheet->panel().openerOverride = [&opened](const QString &file) {
        opened << file;
        return true;
    };
    EXPECT_TRUE(sheet->panel().titleEdit()->text().contains(chosen->name));
    EXPECT_EQ(sheet->panel().recordTotalLabel()->text(), QString::number(chosen->fixedRecords));
    // The reading screenshot is taken only if record 3 is reached within 20 s; missing that point
    // does not fail the test.
    if (RunUntil([&] { return sheet->panel().recordNumberLabel()->text().toInt() >= 3; }, 20000))
        Screenshot(sheet->window(), "spreadsheet-export-reading.png");
    // Reading has to finish before the progress bar can reach 100.
    ASSERT_TRUE(RunUntil([&] { return logic.reader().ReadState == StoredFileReader::ReadIdle; }, 60000));
    ASSERT_TRUE(RunUntil([&] { return sheet->panel().progressBar()->value() == 100; }, 1000));
    Screenshot(sheet->window(), "spreadsheet-export-done.png");

    EXPECT_EQ(sheet->panel().statusLine()->text().trimmed(), QStringLiteral("Diagramm wurde erstellt."));
    EXPECT_EQ(sheet->panel().recordNumberLabel()->text(), QString::number(chosen->fixedRecords));
    ASSERT_EQ(opened.size(), 1);
    const QMap<QString, test::SheetCell> cells = test::ReadSheetCells(opened[0]);
    EXPECT_EQ(cells.value(QStringLiteral("B3")).value, state().DevSerialNo);
    EXPECT_EQ(cells.value(QStringLiteral("B5")).value, QStringLiteral("Date"));
    // Record n sits in row 6 + n. For 5 records, row 11 holds 5 in column A and row 12 is empty.
    const int lastRow = 6 + chosen->fixedRecords;
    EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(lastRow)).value, QString::number(chosen->fixedRecords));
    EXPECT_TRUE(cells.contains(QStringLiteral("O%1").arg(lastRow))) << "the second pressure column";
    EXPECT_FALSE(cells.contains(QStringLiteral("A%1").arg(lastRow + 1)));
    const test::ChartPart chart = test::ReadChartPart(opened[0]);
    // The first line chart carries six series and the second carries three. The second value axis
    // holds the climate quantities.
    ASSERT_EQ(chart.lineCharts.size(), 2);
    EXPECT_EQ(chart.lineCharts[0].series.size(), 6);
    EXPECT_EQ(chart.lineCharts[1].series.size(), 3);
    ASSERT_EQ(chart.valueAxes().size(), 2);
    EXPECT_EQ(chart.valueAxes()[1]->title, QStringLiteral("Temperatur [°C] & Feuchte [%] & Luftdruck [*10 mbar]"));

    // "&Diagramm erstellen" once more writes a new workbook.
    QTest::mouseClick(sheet->panel().chartButton(), Qt::LeftButton);
    // Pressing the chart button again writes a second workbook under a different path.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);

    // Closing asks to save; "Nein" lets the workbook go.
    QStringList questions;
    // Each save question is recorded and answered with No, so closing does not block on a dialog.
    sheet->panel().saveQuestionOverride = [&questions](const QString &text) {
        questions << text;
        return SpreadsheetExportView::SaveAnswer::No;
    };
    // Closing the stored-files window also closes the spreadsheet window, asks the save question
    // once and clears SheetAppOpen.
    files->closeWindow();
    EXPECT_FALSE(state().WindowOpen[WinSpreadsheetExport]);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(state().SheetAppOpen);
}

} // namespace
} // namespace kt350::testing
