// The spreadsheet export: cell types, the constant-memory rows, the chart's range and series,
// the secondary axis, and the window logic with its chart builds and close-out. Every workbook
// is read back through the zip library.
#include "WorkbookParts.h"

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "core/SheetSession.h"
#include "data/ChartSecondaryAxis.h"
#include "data/SheetCellValue.h"
#include "data/SheetChartRange.h"
#include "data/SheetExportBuilder.h"
#include "data/SheetWorkbook.h"
#include "data/SpreadsheetExportLogic.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kt350::test {
namespace {

// Header record of a KT350 file as it reaches the export, twelve fields with the record number
// first.
const QStringList kKt350Header{QStringLiteral("1"),      QStringLiteral("Date"),   QStringLiteral("Time"),
                               QStringLiteral("NegMin"), QStringLiteral("NegAvg"), QStringLiteral("NegMax"),
                               QStringLiteral("PosMin"), QStringLiteral("PosAvg"), QStringLiteral("PosMax"),
                               QStringLiteral("State"),  QStringLiteral("Temp"),   QStringLiteral("Hum")};
// One caption per header field, in the same order; they go in row 6, above the records.
const QStringList kKt350Captions{QStringLiteral("Lfd.Nr."),      QStringLiteral("Datum"),         QStringLiteral("Zeit"),
                                 QStringLiteral("Negativ Min."), QStringLiteral("Negativ Avg."), QStringLiteral("Negativ Max."),
                                 QStringLiteral("Positiv Min."), QStringLiteral("Positiv Avg."), QStringLiteral("Positiv Max."),
                                 QStringLiteral("Status"),       QStringLiteral("Temperatur"),   QStringLiteral("Feuchte")};

// A data record of the KT350 header; its values tell record and column apart.
QString Kt350Record(int i)
{
    // Record i has time 10:i:00 (minutes i mod 60), ion values 1000+i to 6000+i in columns D to I,
    // and a comma temperature 21,(i mod 10), so record 14 holds 1014 in D and 21,4 in K.
    return QStringLiteral("%1;12.12.2026;10:%2:00;%3;%4;%5;%6;%7;%8;72;21,%9;45.5")
        .arg(i)
        .arg(i % 60, 2, 10, QLatin1Char('0'))
        .arg(1000 + i)
        .arg(2000 + i)
        .arg(3000 + i)
        .arg(4000 + i)
        .arg(5000 + i)
        .arg(6000 + i)
        .arg(i % 10);
}

TEST(SheetCells, TextsBecomeDatesTimesNumbersOrStayText)
{
    const struct {
        const char *text;
        SheetCellValue::Kind kind;
        double number;
    } cases[] = {
        {"12.12.2026", SheetCellValue::Date, 46368},
        {"30.12.1899", SheetCellValue::Date, 0},
        {"10:30:00", SheetCellValue::Time, 0.4375},
        {"23:59:59", SheetCellValue::Time, 86399.0 / 86400},
        {"1013,2", SheetCellValue::Number, 1013.2},
        {"101.32", SheetCellValue::Number, 101.32},
        {"-5", SheetCellValue::Number, -5},
        {"4711", SheetCellValue::Number, 4711},
        {"", SheetCellValue::Empty, 0},
        {"°C", SheetCellValue::Text, 0},
        {"NegAvg", SheetCellValue::Text, 0},
        {"1.2.3.4", SheetCellValue::Text, 0},  // a version is no number
        {"31.02.2026", SheetCellValue::Text, 0}, // no such day
        {"24:00:00", SheetCellValue::Text, 0},
        {"12.12.26", SheetCellValue::Text, 0},
        {"1,", SheetCellValue::Text, 0},
    };
    // Dates count days, with the second case's day as 0; times are a fraction of a day, 10:30:00
    // being 10.5 / 24 = 0.4375; a number may use a comma or a point.
    for (const auto &c : cases) {
        const SheetCellValue v = ClassifyCellText(QString::fromUtf8(c.text));
        EXPECT_EQ(v.kind, c.kind) << c.text;
        // Only dates, times and numbers carry a value; a text cell keeps its input unchanged
        // instead.
        if (c.kind != SheetCellValue::Text && c.kind != SheetCellValue::Empty) {
            EXPECT_NEAR(v.number, c.number, 1e-9) << c.text;
        }
        if (c.kind == SheetCellValue::Text) {
            EXPECT_EQ(v.text, QString::fromUtf8(c.text));
        }
    }
}

TEST(SheetChartRange, AreasLeaveOutTheSkippedColumns)
{
    // Letters count in base 26 without a zero digit: 27 is AA, 52 is AZ, and 703 = 26 + 676 + 1 is
    // AAA.
    EXPECT_EQ(ColumnLetters(1), QStringLiteral("A"));
    EXPECT_EQ(ColumnLetters(26), QStringLiteral("Z"));
    EXPECT_EQ(ColumnLetters(27), QStringLiteral("AA"));
    EXPECT_EQ(ColumnLetters(52), QStringLiteral("AZ"));
    EXPECT_EQ(ColumnLetters(703), QStringLiteral("AAA"));
    const struct {
        QList<int> skips;
        int lastDataColumn;
        int rows;
        const char *text;
    } cases[] = {
        // record number, date and status left out; 14 records below the captions
        {{1, 2, 10}, 10, 15, "C6:I20"},
        {{1, 2, 10, 12, 14}, 15, 3, "C6:I8;K6:K8;M6:M8;O6:O8"},
        {{}, 3, 2, "A6:C7"},
        {{1, 2, 3}, 3, 2, ""},
        {{1, 27}, 30, 2, "B6:Z7;AB6:AD7"},
    };
    // Columns 1 to lastDataColumn, minus the skips, are grouped into adjacent runs over rows 6 to
    // 6 + rows - 1. With skips 1, 2, 10, 12 and 14 up to column 15, the runs are C-I, K, M and O.
    // Skipping every column gives an empty text.
    for (const auto &c : cases) {
        EXPECT_EQ(ChartRangeText(c.skips, c.lastDataColumn, 6, c.rows), QString::fromLatin1(c.text)) << c.text;
    }
    // Each area expands to one entry per column with its first and last row: Y6:AA8 gives columns
    // 25 to 27, and AC6:AC8 gives column 29.
    const QList<RangeColumn> columns = RangeColumns(QStringLiteral("Y6:AA8;AC6:AC8"));
    EXPECT_EQ(columns, (QList<RangeColumn>{{25, 6, 8}, {26, 6, 8}, {27, 6, 8}, {29, 6, 8}}));
    // A malformed or reversed area voids the whole list, not just that area.
    EXPECT_TRUE(RangeColumns(QStringLiteral("C6:I20;garbage")).isEmpty());
    EXPECT_TRUE(RangeColumns(QStringLiteral("I6:C20")).isEmpty());
}

TEST(SheetWorkbookRows, OpenRowsAreBufferedAndWrittenInOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rows.xlsx"));
    {
        SheetWorkbook sheet(file, dir.path());
        sheet.setAuthor(QStringLiteral("KT350"));
        // the header alternates between rows 5 and 6, as the export writes it
        for (int c = 1; c <= 3; ++c) {
            EXPECT_TRUE(sheet.setCell(5, c, QStringLiteral("h%1").arg(c)));
            EXPECT_TRUE(sheet.setCell(6, c, QStringLiteral("c%1").arg(c)));
        }
        EXPECT_EQ(sheet.cell(6, 2), QStringLiteral("c2")) << "an open row is read back";
        EXPECT_TRUE(sheet.setCell(6, 4, sheet.cell(6, 3)));
        EXPECT_TRUE(sheet.setCell(7, 1, QStringLiteral("12.12.2026")));
        EXPECT_TRUE(sheet.setCell(7, 2, QStringLiteral("10:30:00")));
        EXPECT_TRUE(sheet.setCell(7, 3, QStringLiteral("21,5")));
        EXPECT_TRUE(sheet.setCell(7, 4, QStringLiteral("°C")));
        // Row 6 still takes cells after row 7 was started.
        EXPECT_TRUE(sheet.setCell(6, 5, QStringLiteral("late but open")));
        EXPECT_TRUE(sheet.ok());
        EXPECT_TRUE(sheet.setCell(8, 1, QStringLiteral("1")));
        // row 6 is written out now: it can no longer change, and the workbook says so
        EXPECT_FALSE(sheet.setCell(6, 6, QStringLiteral("too late")));
        EXPECT_FALSE(sheet.ok());
        // One refused cell fails the workbook as a whole, so close reports the failure too.
        EXPECT_FALSE(sheet.close());
        EXPECT_FALSE(QFile::exists(file)) << "a failed workbook leaves no file";
    }
    {
        // A fresh workbook over the same path, written this time without late cells, must close.
        SheetWorkbook sheet(file, dir.path());
        sheet.setAuthor(QStringLiteral("KT350"));
        for (int c = 1; c <= 3; ++c) {
            sheet.setCell(5, c, QStringLiteral("h%1").arg(c));
            sheet.setCell(6, c, QStringLiteral("c%1").arg(c));
        }
        sheet.setCell(7, 1, QStringLiteral("12.12.2026"));
        sheet.setCell(7, 2, QStringLiteral("10:30:00"));
        sheet.setCell(7, 3, QStringLiteral("21,5"));
        sheet.setCell(7, 4, QStringLiteral("°C"));
        ASSERT_TRUE(sheet.close()) << sheet.error().toStdString();
    }
    // Read back, a date or time is a plain number told apart only by its style, a comma number is
    // stored with a point, and text is an inline string.
    const QMap<QString, SheetCell> cells = ReadSheetCells(file);
    EXPECT_EQ(cells.value(QStringLiteral("A5")).value, QStringLiteral("h1"));
    EXPECT_EQ(cells.value(QStringLiteral("C6")).value, QStringLiteral("c3"));
    EXPECT_EQ(cells.value(QStringLiteral("A7")).type, QString()) << "a date is a number";
    EXPECT_EQ(cells.value(QStringLiteral("A7")).value, QStringLiteral("46368"));
    EXPECT_EQ(cells.value(QStringLiteral("B7")).value, QStringLiteral("0.4375"));
    EXPECT_NE(cells.value(QStringLiteral("A7")).style, 0) << "with a date format";
    EXPECT_NE(cells.value(QStringLiteral("B7")).style, cells.value(QStringLiteral("A7")).style) << "a time format";
    EXPECT_EQ(cells.value(QStringLiteral("C7")).value, QStringLiteral("21.5"));
    EXPECT_EQ(cells.value(QStringLiteral("D7")).type, QStringLiteral("inlineStr"));
    EXPECT_EQ(cells.value(QStringLiteral("D7")).value, QStringLiteral("°C"));
    // Both number formats the date and time styles use are in the styles part.
    const QByteArray styles = ReadPackagePart(file, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("formatCode=\"dd.mm.yyyy\""));
    EXPECT_TRUE(styles.contains("formatCode=\"hh:mm:ss\""));
    // The author set before writing ends up as the document's creator.
    EXPECT_TRUE(ReadPackagePart(file, "docProps/core.xml").contains("<dc:creator>KT350</dc:creator>"));
}

TEST(SheetExportHeader, ColumnsSkippedSeriesCountedAndTitles)
{
    QTemporaryDir dir;
    // Each case feeds one header record and checks the layout it fixes. The skipped columns are
    // record number, date and state, and for KT350V2 also the unit column and the first of the two
    // pressure columns. The pressure takes two columns, which is why a 14-field header reaches
    // column 15.
    const struct {
        const char *name;
        QStringList header;
        QStringList captions;
        QList<int> skips;
        int lastDataColumn;
        int ions, climate;
        const char *secondary;
        const char *unit; // the temperature unit column of the first record
    } cases[] = {
        {"KT350 without climate", kKt350Header.mid(0, 10), kKt350Captions.mid(0, 10), {1, 2, 10}, 10, 6, 0, "", ""},
        {"KT350 with climate", kKt350Header, kKt350Captions, {1, 2, 10}, 12, 6, 2, "Temperatur [°C] & Feuchte [%]", ""},
        {"KT350V2 with pressure",
         kKt350Header.mid(0, 11) + QStringList{QStringLiteral("TempUnit"), QStringLiteral("Hum"), QStringLiteral("Pressure")},
         kKt350Captions.mid(0, 11) + QStringList{QStringLiteral("Temp.einheit"), QStringLiteral("Feuchte"), QStringLiteral("Luftdruck")},
         {1, 2, 10, 12, 14},
         15,
         6,
         3,
         "Temperatur [°C] & Feuchte [%] & Luftdruck [*10 mbar]",
         "°C"},
        {"Fahrenheit file",
         kKt350Header.mid(0, 11) + QStringList{QStringLiteral("TempUnit")},
         kKt350Captions.mid(0, 11) + QStringList{QStringLiteral("Temp.einheit")},
         {1, 2, 10, 12},
         12,
         6,
         1,
         "Temperatur [°F]",
         "°F"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds on a fresh workbook at the same path; only the builder's state is
        // checked.
        SheetWorkbook sheet(dir.filePath(QStringLiteral("h.xlsx")), dir.path());
        SheetExportBuilder builder(sheet, c.captions);
        // Program version, serial number and firmware, which land in rows 2 to 4 as the export
        // below shows.
        builder.WriteTitleBlock(QStringLiteral("1.0.0.1"), QStringLiteral("4711"), QStringLiteral("2.1.0"));
        // The second argument marks the header record, which fixes skips and series before any
        // data arrives.
        builder.TakeRecord(c.header.join(QLatin1Char(';')), true);
        EXPECT_EQ(builder.colSkips(), c.skips);
        EXPECT_EQ(builder.lastDataColumn(), c.lastDataColumn);
        // Ion series are the six ion columns; climate series count the temperature, humidity and
        // pressure columns the header has.
        EXPECT_EQ(builder.ionSeries(), c.ions);
        EXPECT_EQ(builder.climateSeries(), c.climate);
        EXPECT_EQ(builder.categoryTitle(), QStringLiteral("Zeit"));
        EXPECT_EQ(builder.valueTitle(), QStringLiteral("Ionen/cm³"));
        // Only cases with a unit feed a data record, made of its first 11 fields plus the unit.
        // The temperature unit in the secondary title comes from the first data record; without
        // one, the title keeps °C.
        if (*c.unit) {
            QStringList record = Kt350Record(1).split(QLatin1Char(';')).mid(0, 11);
            record << QString::fromUtf8(c.unit);
            builder.TakeRecord(record.join(QLatin1Char(';')), false);
        }
        EXPECT_EQ(builder.secondaryTitle(), QString::fromUtf8(c.secondary));
    }
}

// ---- the chart's secondary axis --------------------------------------------------------------

QByteArray ChartOfThreeSeries(const QString &file)
{
    // Writes a 4 × 4 grid of products with a line chart of three series, columns B to D over rows
    // 2 to 4, and returns the chart part of the closed workbook.
    QTemporaryDir dir;
    SheetWorkbook sheet(file, dir.path());
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            sheet.setCell(r, c, QString::number(r * c));
    SheetChart chart;
    chart.firstRow = 2;
    chart.lastRow = 4;
    chart.categoryColumn = 1;
    for (int c = 2; c <= 4; ++c)
        chart.series << SheetSeries{1, c, 2, 4, false};
    sheet.setChart(chart);
    EXPECT_TRUE(sheet.close());
    return ReadPackagePart(file, "xl/charts/chart1.xml");
}

TEST(ChartSecondaryAxis, MovesTheSeriesOntoATitledRightAxis)
{
    QTemporaryDir dir;
    const QByteArray original = ChartOfThreeSeries(dir.filePath(QStringLiteral("c.xlsx")));
    ASSERT_FALSE(original.isEmpty());
    // Series are counted from 0, so 1 and 2 move the C and D series while B stays; the title's
    // angle brackets must survive as text.
    const SecondaryAxisResult r = MoveSeriesToSecondaryAxis(original, {1, 2}, QStringLiteral("Temperatur [°C] & <Feuchte>"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const ChartPart chart = ParseChartPart(r.xml);
    ASSERT_TRUE(chart.parsed);
    // The moved series form a second line chart next to the original one.
    ASSERT_EQ(chart.lineCharts.size(), 2);
    ASSERT_EQ(chart.lineCharts[0].series.size(), 1);
    EXPECT_EQ(chart.lineCharts[0].series[0].values, QStringLiteral("Tabelle1!$B$2:$B$4"));
    ASSERT_EQ(chart.lineCharts[1].series.size(), 2);
    EXPECT_EQ(chart.lineCharts[1].series[0].values, QStringLiteral("Tabelle1!$C$2:$C$4"));
    EXPECT_EQ(chart.lineCharts[1].series[1].values, QStringLiteral("Tabelle1!$D$2:$D$4"));
    // The two original axes plus a new category and value axis for the second chart.
    ASSERT_EQ(chart.axes.size(), 4);
    QStringList ids;
    for (const ChartPart::Axis &a : chart.axes)
        ids << a.id;
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 4) << "axis ids are unique";
    // the second line chart stands on a hidden category axis and a right value axis crossing it at its maximum
    const QStringList secondIds = chart.lineCharts[1].axisIds;
    ASSERT_EQ(secondIds.size(), 2);
    const ChartPart::Axis *cat = chart.axis(secondIds[0]);
    const ChartPart::Axis *val = chart.axis(secondIds[1]);
    ASSERT_TRUE(cat && val);
    EXPECT_EQ(cat->kind, QStringLiteral("catAx"));
    EXPECT_TRUE(cat->deleted);
    EXPECT_EQ(val->kind, QStringLiteral("valAx"));
    EXPECT_EQ(val->crossAx, cat->id);
    EXPECT_EQ(val->crosses, QStringLiteral("max"));
    EXPECT_EQ(val->position, QStringLiteral("r"));
    EXPECT_EQ(val->title, QStringLiteral("Temperatur [°C] & <Feuchte>"));
    // both line charts come before the axes
    EXPECT_LT(r.xml.lastIndexOf("</c:lineChart>"), r.xml.indexOf("<c:catAx>"));
}

TEST(ChartSecondaryAxis, RefusesWhatItDoesNotRecognise)
{
    QTemporaryDir dir;
    const QByteArray original = ChartOfThreeSeries(dir.filePath(QStringLiteral("c.xlsx")));
    // The unmodified chart is accepted, and its rewritten form serves as the first refused case.
    ASSERT_TRUE(MoveSeriesToSecondaryAxis(original, {2}, QStringLiteral("t")).ok);
    const QByteArray moved = MoveSeriesToSecondaryAxis(original, {2}, QStringLiteral("t")).xml;
    // Each variant changes one thing the rewrite relies on: the chart type, the grouping, the kind
    // of category axis, or an element after the marker.
    QByteArray barChart = original;
    barChart.replace("lineChart", "barChart");
    QByteArray otherGrouping = original;
    otherGrouping.replace("<c:grouping val=\"standard\"/>", "<c:grouping val=\"stacked\"/>");
    QByteArray dateAxis = original;
    dateAxis.replace("<c:catAx>", "<c:dateAx>").replace("</c:catAx>", "</c:dateAx>");
    QByteArray extraTail = original;
    extraTail.replace("<c:marker val=\"1\"/>", "<c:marker val=\"1\"/><c:smooth val=\"1\"/>");
    // Moving every series or none is refused just like the malformed charts.
    const struct {
        const char *name;
        QByteArray xml;
        QList<int> series;
    } cases[] = {
        {"already rewritten", moved, {0}},
        {"a bar chart", barChart, {1}},
        {"another grouping", otherGrouping, {1}},
        {"a date axis", dateAxis, {1}},
        {"unknown elements after the series", extraTail, {1}},
        {"a series that does not exist", original, {3}},
        {"a negative series", original, {-1}},
        {"every series", original, {0, 1, 2}},
        {"no series", original, {}},
        {"not a chart", QByteArray("<x/>"), {0}},
    };
    // Every refusal comes with an error text and no XML at all.
    for (const auto &c : cases) {
        const SecondaryAxisResult r = MoveSeriesToSecondaryAxis(c.xml, c.series, QStringLiteral("t"));
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.error.isEmpty()) << c.name;
        EXPECT_TRUE(r.xml.isEmpty()) << c.name;
    }
    QString error;
    // The file variant reports a workbook it cannot open through the error string.
    EXPECT_FALSE(MoveSeriesToSecondaryAxisInFile(dir.filePath(QStringLiteral("missing.xlsx")), {1}, QStringLiteral("t"), error));
    EXPECT_FALSE(error.isEmpty());
}

// ---- the window logic ------------------------------------------------------------------------

struct FakeSpreadsheetView : SpreadsheetExportView {
    // Last status text and whether it was shown as an error; statuses keeps every one in order.
    QString status;
    bool statusError = false;
    QStringList statuses;
    int progress = -1;
    bool progressVisible = false;
    int recordNumber = -1;
    int recordTotal = -1;
    QString title;
    bool titleFocused = false;
    // Every workbook path the logic asked to open, in order.
    QStringList opened;
    // When false, opening fails as if no spreadsheet program were available.
    bool openerAvailable = true;
    QStringList messages;
    // Scripted reply to the save question; it is No unless a test sets another.
    SaveAnswer answer = SaveAnswer::No;
    QStringList questions;
    // Scripted result of the save dialog; left empty, it acts as a cancelled dialog.
    QString saveName;
    // Folder and proposed name the logic passed to the save dialog.
    QString dialogFolder, dialogProposal;

    void setProgressVisible(bool v) override { progressVisible = v; }
    void setProgress(int p) override { progress = p; }
    void setStatusText(const QString &t, bool e) override
    {
        status = t;
        statusError = e;
        statuses << t;
    }
    void setRecordNumber(int n) override { recordNumber = n; }
    void setRecordTotal(int n) override { recordTotal = n; }
    void setChartTitle(const QString &t) override { title = t; }
    QString chartTitle() const override { return title; }
    void focusChartTitle() override { titleFocused = true; }
    bool openWorkbook(const QString &file) override
    {
        opened << file;
        return openerAvailable;
    }
    void showMessage(const QString &t) override { messages << t; }
    SaveAnswer askSave(const QString &t) override
    {
        questions << t;
        return answer;
    }
    QString askSaveFileName(const QString &folder, const QString &proposal) override
    {
        dialogFolder = folder;
        dialogProposal = proposal;
        return saveName;
    }
};

// A program world on a fake port and a stopped clock, with a fake view wired into the export
// logic. Member order matters, since the logic is built from the world and view declared above it.
struct SheetWorld {
    // Day 46368 plus half a day; the date part of the proposed save name comes from this clock.
    ManualClock clock{46368.5};
    FakeSerialPort port;
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    FakeSpreadsheetView view;
    SpreadsheetExportLogic logic{world, view};

    // Releases the world's sheet session before the members are destroyed.
    ~SheetWorld() { world.sheetSession.release(); }
    SheetWorld()
    {
        // Device data that shows up in the chart title, the title rows and the save proposal.
        state.DeviceType = DeviceKT350;
        state.DevSerialNo = QStringLiteral("4711");
        state.DevFirmware = QStringLiteral("2.1.0");
        state.ProgVersion = QStringLiteral("1.2.3.4");
    }
    void exportRecords(int records, const QStringList &header = kKt350Header, const QStringList &captions = kKt350Captions)
    {
        // The header goes first, flagged as such, then the records numbered 1 to records.
        ASSERT_TRUE(logic.BeginExport(records, QStringLiteral("MESS0001.CSV"), captions));
        logic.TakeRecord(header.join(QLatin1Char(';')), true);
        for (int i = 1; i <= records; ++i)
            logic.TakeRecord(Kt350Record(i), false);
    }
};

TEST(SpreadsheetExport, WorkbookHoldsTheRecordsAndAChartWithTwoValueAxes)
{
    SheetWorld w;
    w.exportRecords(14);
    // Starting an export marks the spreadsheet program as open in the shared state.
    EXPECT_TRUE(w.state.SheetAppOpen);
    EXPECT_TRUE(w.logic.HoldsSheetApp());
    // The chart title joins the serial number and the file name, with two spaces before Datei.
    EXPECT_EQ(w.view.title, QStringLiteral("KT350-Messwerte KT350 Serien Nr. 4711  Datei MESS0001.CSV"));
    EXPECT_TRUE(w.view.titleFocused);
    EXPECT_EQ(w.view.recordTotal, 14);
    // Tick pushes the counters to the view: 14 of 14 records is 100 percent.
    w.logic.Tick();
    EXPECT_EQ(w.view.recordNumber, 14);
    EXPECT_EQ(w.view.progress, 100);

    // The end of the file builds the chart, writes the workbook and opens it exactly once.
    w.logic.EndOfFile();
    EXPECT_EQ(w.view.status, QStringLiteral("Diagramm wurde erstellt.")) << w.logic.lastError().toStdString();
    EXPECT_TRUE(w.view.statuses.contains(QStringLiteral("Diagramm wird generiert")));
    ASSERT_EQ(w.view.opened.size(), 1);
    const QString file = w.view.opened[0];
    EXPECT_EQ(file, w.logic.workbookFile());

    // Rows 2 to 4 hold the title block, row 5 the header, row 6 the captions, and records start in
    // row 7, so record 14 is row 20 and row 21 is empty.
    const QMap<QString, SheetCell> cells = ReadSheetCells(file);
    EXPECT_EQ(cells.value(QStringLiteral("A2")).value, QStringLiteral("KT350-Messdatenprogramm KT350.EXE Vers. 1.2.3.4"));
    EXPECT_EQ(cells.value(QStringLiteral("A3")).value, QStringLiteral("KT350 Serien-Nr.:"));
    EXPECT_EQ(cells.value(QStringLiteral("B3")).value, QStringLiteral("4711"));
    EXPECT_EQ(cells.value(QStringLiteral("A4")).value, QStringLiteral("KT350 Version:"));
    EXPECT_EQ(cells.value(QStringLiteral("B4")).value, QStringLiteral("2.1.0"));
    EXPECT_EQ(cells.value(QStringLiteral("C5")).value, QStringLiteral("Time"));
    EXPECT_EQ(cells.value(QStringLiteral("K6")).value, QStringLiteral("Temperatur"));
    EXPECT_EQ(cells.value(QStringLiteral("A7")).value, QStringLiteral("1"));
    EXPECT_EQ(cells.value(QStringLiteral("B7")).value, QStringLiteral("46368"));
    // The time of record 1, 10:01:00, is 10/24 + 1/1440 of a day.
    EXPECT_NEAR(cells.value(QStringLiteral("C7")).value.toDouble(), 10.0 / 24 + 1.0 / 1440, 1e-12) << "10:01:00";
    EXPECT_NE(cells.value(QStringLiteral("C7")).style, 0) << "with a time format";
    EXPECT_EQ(cells.value(QStringLiteral("D20")).value, QStringLiteral("1014"));
    EXPECT_EQ(cells.value(QStringLiteral("K20")).value, QStringLiteral("21.4")) << "comma decimal becomes a number";
    EXPECT_EQ(cells.value(QStringLiteral("L20")).value, QStringLiteral("45.5"));
    EXPECT_FALSE(cells.contains(QStringLiteral("A21")));

    const ChartPart chart = ReadChartPart(file);
    ASSERT_TRUE(chart.parsed);
    EXPECT_EQ(chart.title, QStringLiteral("KT350-Messwerte KT350 Serien Nr. 4711  Datei MESS0001.CSV"));
    EXPECT_EQ(chart.legendPosition, QStringLiteral("t"));
    ASSERT_EQ(chart.lineCharts.size(), 2);
    QStringList ions, climate;
    for (const auto &s : chart.lineCharts[0].series)
        ions << s.values;
    for (const auto &s : chart.lineCharts[1].series)
        climate << s.values;
    EXPECT_EQ(ions, (QStringList{"Tabelle1!$D$7:$D$20", "Tabelle1!$E$7:$E$20", "Tabelle1!$F$7:$F$20", "Tabelle1!$G$7:$G$20",
                                 "Tabelle1!$H$7:$H$20", "Tabelle1!$I$7:$I$20"}));
    EXPECT_EQ(climate, (QStringList{"Tabelle1!$K$7:$K$20", "Tabelle1!$L$7:$L$20"}));
    EXPECT_EQ(chart.lineCharts[0].series[0].name, QStringLiteral("Tabelle1!$D$6"));
    EXPECT_EQ(chart.lineCharts[0].series[0].categories, QStringLiteral("Tabelle1!$C$7:$C$20"));
    // Each line chart's second axis id is its value axis and its first is its category axis, which
    // here is the time axis titled Zeit.
    const QList<const ChartPart::Axis *> valueAxes = chart.valueAxes();
    ASSERT_EQ(valueAxes.size(), 2);
    EXPECT_EQ(valueAxes[0]->title, QStringLiteral("Ionen/cm³"));
    EXPECT_EQ(valueAxes[0]->id, chart.lineCharts[0].axisIds.value(1));
    EXPECT_EQ(valueAxes[1]->title, QStringLiteral("Temperatur [°C] & Feuchte [%]"));
    EXPECT_EQ(valueAxes[1]->id, chart.lineCharts[1].axisIds.value(1));
    const ChartPart::Axis *timeAxis = chart.axis(chart.lineCharts[0].axisIds.value(0));
    ASSERT_TRUE(timeAxis);
    EXPECT_EQ(timeAxis->title, QStringLiteral("Zeit"));
    EXPECT_EQ(timeAxis->numberFormat, QStringLiteral("hh:mm:ss"));
}

TEST(SpreadsheetExport, PressureComesTwiceAndTheChartDrawsTheSecondColumn)
{
    SheetWorld w;
    w.state.DeviceType = DeviceKT350V2;
    // Header and captions of a KT350V2 record with unit and pressure, fourteen fields.
    const QStringList header = kKt350Header.mid(0, 10) + QStringList{"Temp", "TempUnit", "Hum", "Pressure"};
    const QStringList captions =
        kKt350Captions.mid(0, 10) + QStringList{"Temperatur", "Temp.einheit", "Feuchte", "Luftdruck"};
    // Three records, so the data fills rows 7 to 9.
    ASSERT_TRUE(w.logic.BeginExport(3, QStringLiteral("MESS0002.CSV"), captions));
    w.logic.TakeRecord(header.join(QLatin1Char(';')), true);
    for (int i = 1; i <= 3; ++i)
        w.logic.TakeRecord(Kt350Record(i).section(QLatin1Char(';'), 0, 9) + QStringLiteral(";21,5;°C;45,0;1013,2;101,32"),
                           false);
    ASSERT_TRUE(w.logic.CreateChart()) << w.logic.lastError().toStdString();
    const QString file = w.logic.workbookFile();
    const QMap<QString, SheetCell> cells = ReadSheetCells(file);
    // The pressure header and caption sit in N, and O repeats the caption above the record's last
    // value.
    EXPECT_EQ(cells.value(QStringLiteral("N5")).value, QStringLiteral("Pressure"));
    EXPECT_EQ(cells.value(QStringLiteral("N6")).value, QStringLiteral("Luftdruck"));
    EXPECT_EQ(cells.value(QStringLiteral("O6")).value, QStringLiteral("Luftdruck")) << "the caption is copied";
    EXPECT_EQ(cells.value(QStringLiteral("N9")).value, QStringLiteral("1013.2"));
    EXPECT_EQ(cells.value(QStringLiteral("O9")).value, QStringLiteral("101.32")) << "the record's last field is written";
    const ChartPart chart = ReadChartPart(file);
    ASSERT_EQ(chart.lineCharts.size(), 2);
    QStringList climate;
    for (const auto &s : chart.lineCharts[1].series)
        climate << s.values;
    // L (the unit) and N (the first pressure) are skipped, so the chart draws K, M and O.
    EXPECT_EQ(climate, (QStringList{"Tabelle1!$K$7:$K$9", "Tabelle1!$M$7:$M$9", "Tabelle1!$O$7:$O$9"}));
    ASSERT_EQ(chart.valueAxes().size(), 2);
    EXPECT_EQ(chart.valueAxes()[1]->title, QStringLiteral("Temperatur [°C] & Feuchte [%] & Luftdruck [*10 mbar]"));
}

TEST(SpreadsheetExport, HeaderOnlyFileHasNoChart)
{
    SheetWorld w;
    // Zero records: only the header arrives.
    w.exportRecords(0);
    w.logic.EndOfFile();
    EXPECT_EQ(w.view.status, QStringLiteral("Keine Daten verfügbar!"));
    EXPECT_TRUE(w.view.opened.isEmpty());
    EXPECT_TRUE(w.logic.workbookFile().isEmpty());
    w.logic.Tick();
    EXPECT_EQ(w.view.progress, 100) << "a file announced with no record is complete";
    EXPECT_EQ(w.view.recordNumber, 0);
}

TEST(SpreadsheetExport, EveryChartBuildWritesACompleteNewWorkbook)
{
    SheetWorld w;
    w.exportRecords(5);
    // pressed during the read: the records so far
    ASSERT_TRUE(w.logic.CreateChart());
    const QString first = w.logic.workbookFile();
    for (int i = 6; i <= 9; ++i)
        w.logic.TakeRecord(Kt350Record(i), false);
    // The title is taken from the view when the chart is built, and trimmed.
    w.view.title = QStringLiteral("  Mein Titel  ");
    w.logic.EndOfFile();
    const QString second = w.logic.workbookFile();
    ASSERT_NE(first, second);
    EXPECT_EQ(w.view.opened, (QStringList{first, second}));
    // The first workbook holds only the five records read by then, rows 7 to 11; the second holds
    // all nine, up to row 15.
    EXPECT_TRUE(ReadSheetCells(first).contains(QStringLiteral("A11")));
    EXPECT_FALSE(ReadSheetCells(first).contains(QStringLiteral("A12")));
    const QMap<QString, SheetCell> cells = ReadSheetCells(second);
    EXPECT_EQ(cells.value(QStringLiteral("A15")).value, QStringLiteral("9"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")).value, QStringLiteral("KT350-Messdatenprogramm KT350.EXE Vers. 1.2.3.4"));
    const ChartPart chart = ReadChartPart(second);
    EXPECT_EQ(chart.title, QStringLiteral("Mein Titel"));
    ASSERT_EQ(chart.lineCharts.size(), 2);
    EXPECT_EQ(chart.lineCharts[1].series.value(0).values, QStringLiteral("Tabelle1!$K$7:$K$15"));
}

// Each column is wide enough for its values: a date is shown whole (not as "#####"), a caption
// is readable; the title line alone in its row runs on over its neighbours instead of widening
// its column.
TEST(SpreadsheetExport, ColumnsAreWideEnoughForTheirValues)
{
    SheetWorld w;
    w.exportRecords(3);
    ASSERT_TRUE(w.logic.CreateChart()) << w.logic.lastError().toStdString();
    // Widths are keyed by column number, counted from 1.
    const QMap<int, double> widths = ReadColumnWidths(w.logic.workbookFile());
    EXPECT_GE(widths.value(2), 10.0) << "dd.mm.yyyy";
    EXPECT_GE(widths.value(3), 8.5) << "hh:mm:ss";
    EXPECT_GE(widths.value(4), 12.0) << "Negativ Min.";
    EXPECT_GE(widths.value(1), 17.0) << "KT350 Serien-Nr.:";
    EXPECT_LT(widths.value(1), 30.0) << "the title line does not widen column A";
    EXPECT_FALSE(widths.contains(12)) << "short values keep the default width";
}

TEST(SpreadsheetExport, WithoutAnOpenerTheStatusNamesTheWorkbook)
{
    SheetWorld w;
    // Opening fails, so the status has to point to the file instead, and that is not shown as an
    // error.
    w.view.openerAvailable = false;
    w.exportRecords(3);
    w.logic.EndOfFile();
    ASSERT_FALSE(w.logic.workbookFile().isEmpty());
    EXPECT_TRUE(w.view.status.contains(w.logic.workbookFile())) << w.view.status.toStdString();
    EXPECT_FALSE(w.view.statusError);
}

TEST(SpreadsheetExport, TemplateFallsBackToANewWorkbookAndSaysSoOnce)
{
    QTemporaryDir dir;
    // An empty file under a template name, from which the export falls back to a new workbook.
    const QString templateFile = dir.filePath(QStringLiteral("vorlage.xlsm"));
    QFile f(templateFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    SheetWorld w;
    w.state.ProgPara.PExcelDat = templateFile;
    w.exportRecords(2);
    // The first status names the template that went unused.
    EXPECT_TRUE(w.view.statuses.first().contains(templateFile));
    // Counts the program messages after the first export; the second export must add none.
    const int notes = int(w.world.messages.lines().size());
    w.exportRecords(2);
    EXPECT_EQ(int(w.world.messages.lines().size()), notes) << "told once";
    w.logic.EndOfFile();
    EXPECT_EQ(w.view.status, QStringLiteral("Diagramm wurde erstellt."));
}

TEST(SpreadsheetExport, CloseOutKeepsOrReleasesTheWorkbook)
{
    QTemporaryDir dir;
    {
        SCOPED_TRACE("Cancel keeps it open");
        SheetWorld w;
        w.exportRecords(3);
        w.logic.EndOfFile();
        // Cancel keeps the workbook and the open flag for a later close.
        w.view.answer = SpreadsheetExportView::SaveAnswer::Cancel;
        w.logic.Closing();
        EXPECT_EQ(w.view.questions, QStringList{QStringLiteral("EXCEL-Daten sind noch nicht gespeichert\nWollen Sie noch speichern?")});
        // The open flag stays set, so a later window can ask again.
        EXPECT_TRUE(w.state.SheetAppOpen);
    }
    {
        SCOPED_TRACE("Yes with the dialog cancelled is Cancel");
        SheetWorld w;
        w.exportRecords(3);
        w.view.answer = SpreadsheetExportView::SaveAnswer::Yes;
        // An empty name from the save dialog counts as Cancel.
        w.view.saveName.clear();
        w.logic.Closing();
        EXPECT_TRUE(w.state.SheetAppOpen);
    }
    {
        SCOPED_TRACE("No releases it");
        SheetWorld w;
        w.exportRecords(3);
        w.view.answer = SpreadsheetExportView::SaveAnswer::No;
        w.logic.Closing();
        // No drops the workbook without saving and clears the flag.
        EXPECT_FALSE(w.state.SheetAppOpen);
    }
    {
        SCOPED_TRACE("Yes saves a copy");
        SheetWorld w;
        // The measurement path with surrounding spaces; the dialog must get it trimmed.
        w.state.ProgPara.PMPath = QStringLiteral("  ") + dir.path() + QStringLiteral(" ");
        w.exportRecords(3);
        w.view.answer = SpreadsheetExportView::SaveAnswer::Yes;
        w.view.saveName = dir.filePath(QStringLiteral("copy.xlsx"));
        w.logic.Closing();
        EXPECT_FALSE(w.state.SheetAppOpen);
        EXPECT_EQ(w.view.dialogFolder, dir.path());
        // The proposal joins the serial number with the clock's date, year first.
        EXPECT_EQ(w.view.dialogProposal, QStringLiteral("4711_20261212"));
        // Row 9 holds record 3, and the saved copy keeps both line charts.
        EXPECT_EQ(ReadSheetCells(w.view.saveName).value(QStringLiteral("A9")).value, QStringLiteral("3"));
        EXPECT_EQ(ReadChartPart(w.view.saveName).lineCharts.size(), 2);
    }
    {
        SCOPED_TRACE("nothing to ask without a started export");
        SheetWorld w;
        w.logic.Closing();
        EXPECT_TRUE(w.view.questions.isEmpty());
    }
}

// The workbook outlives its window: closed with "Abbrechen" in the save question, the window
// opened again shows the chart title and asks once more, and saves the records of the export.
TEST(SpreadsheetExport, WindowOpenedAgainAfterCancelStillAsksToSave)
{
    QTemporaryDir dir;
    SheetWorld w;
    w.exportRecords(3);
    w.logic.EndOfFile();
    // The workbook's folder, which must go once the workbook is let go.
    const QString folder = QFileInfo(w.logic.workbookFile()).path();
    w.view.answer = SpreadsheetExportView::SaveAnswer::Cancel;
    w.logic.Closing();
    ASSERT_TRUE(w.state.SheetAppOpen);

    // A second view and logic over the same world play the window opened again.
    FakeSpreadsheetView view;
    {
        // Built from the world alone, it restores the chart title the first window left.
        SpreadsheetExportLogic again(w.world, view);
        EXPECT_EQ(view.title, QStringLiteral("KT350-Messwerte KT350 Serien Nr. 4711  Datei MESS0001.CSV"));
        EXPECT_TRUE(w.state.SheetAppOpen) << "the pressure column stays doubled meanwhile";
        view.answer = SpreadsheetExportView::SaveAnswer::Yes;
        view.saveName = dir.filePath(QStringLiteral("later.xlsx"));
        again.Closing();
    }
    EXPECT_EQ(view.questions.size(), 1);
    EXPECT_EQ(view.dialogProposal, QStringLiteral("4711_20261212"));
    EXPECT_FALSE(w.state.SheetAppOpen);
    EXPECT_EQ(ReadSheetCells(view.saveName).value(QStringLiteral("A9")).value, QStringLiteral("3"));
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the workbook let go, its temporary folder goes too";

    FakeSpreadsheetView third;
    SpreadsheetExportLogic once(w.world, third);
    once.Closing();
    EXPECT_TRUE(third.questions.isEmpty()) << "nothing left to save";
}

// A read that ended with records missing: its chart says so in red, and so does the close-out
// question, also in a window opened again; the next export starts complete.
TEST(SpreadsheetExport, ChartAndCloseOutOfAnIncompleteReadNameWhatIsMissing)
{
    SheetWorld w;
    w.exportRecords(4);
    // The text names what is missing, and it is appended to the status and to the save question.
    w.logic.MarkIncomplete(QStringLiteral("es fehlen Nr. 5"));
    w.logic.EndOfFile();
    EXPECT_EQ(w.view.status, QStringLiteral("Diagramm wurde erstellt. - Unvollständige Messwertdaten: es fehlen Nr. 5"));
    EXPECT_TRUE(w.view.statusError);
    ASSERT_EQ(w.view.opened.size(), 1) << "the records that came are still charted";

    w.view.answer = SpreadsheetExportView::SaveAnswer::Cancel;
    w.logic.Closing();
    FakeSpreadsheetView view;
    {
        SpreadsheetExportLogic again(w.world, view);
        // Cancel again, so only the wording of the question is checked.
        view.answer = SpreadsheetExportView::SaveAnswer::Cancel;
        again.Closing();
    }
    ASSERT_EQ(view.questions.size(), 1);
    EXPECT_EQ(view.questions[0], QStringLiteral("Die Messwertdaten sind unvollständig (es fehlen Nr. 5).\n"
                                                "EXCEL-Daten sind noch nicht gespeichert\nWollen Sie noch speichern?"));

    // A new export clears the incomplete mark.
    w.exportRecords(2);
    w.logic.EndOfFile();
    EXPECT_EQ(w.view.status, QStringLiteral("Diagramm wurde erstellt."));
    EXPECT_FALSE(w.view.statusError);
}

// A start removes the spreadsheet folders of programs that no longer run (killed, or ended with
// a workbook open), and only those.
TEST(SheetSession, FoldersOfEndedProgramsAreRemovedAtStart)
{
    QTemporaryDir root;
    // Folder of this process, which still runs, so the folder stays.
    const QString own = QStringLiteral("kt350-sheet-%1-Ab12Cd").arg(QCoreApplication::applicationPid());
    const QString ended = QStringLiteral("kt350-sheet-2147483647-Xy34Zz"); // no process has that id
    // Each folder gets a subfolder and a file, so only a recursive removal clears it. A name
    // without a numeric id, or without the prefix, is left alone.
    for (const QString &name : {own, ended, QStringLiteral("kt350-sheet-x-1"), QStringLiteral("other-1")}) {
        ASSERT_TRUE(QDir(root.path()).mkpath(name + QStringLiteral("/sub")));
        QFile f(root.filePath(name + QStringLiteral("/records.spool")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(RemoveStaleSheetFolders(root.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(root.filePath(ended)));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);

    // a session's folder is named so that this finds it, and outlives the program while a
    // workbook is open in it
    QString folder;
    {
        SheetSession session;
        ASSERT_TRUE(session.makeFolder());
        folder = session.folder();
        // The folder name carries this process id, the pattern the start-up cleanup looks for.
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(
            QStringLiteral("kt350-sheet-%1-").arg(QCoreApplication::applicationPid())));
        // Marked started, the session leaves its folder behind when it is destroyed.
        session.started = true;
    }
    EXPECT_TRUE(QFileInfo::exists(folder));
    // Removed by hand, since the session did not remove it.
    QDir(folder).removeRecursively();
}

} // namespace
} // namespace kt350::test
