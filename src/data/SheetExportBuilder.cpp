/*
 * Writes a measurement file into worksheet rows through SheetWorkbook and gathers along the way
 * what AddChart needs. Calls go WriteTitleBlock, then TakeRecord with the header line, then
 * TakeRecord for each data line, then AddChart. The header decides the skipped columns, the ion
 * and climate series counts and the axis titles; data records supply only the temperature unit.
 * Rows are written in increasing order, and row 5 and row 6 can be written alternately because the
 * workbook keeps the row below the highest one open.
 */
#include "data/SheetExportBuilder.h"

#include "core/Format.h"
#include "data/SheetChartRange.h"
#include "data/SheetWorkbook.h"

namespace kt350 {

namespace {

// The header comes before any record, so the unit is left as this marker and filled in by
// secondaryTitle() once a record has shown it.
const QString kUnitPlaceholder = QStringLiteral("%TU%");

// Columns whose header name is an integer are kept out of the chart.
bool IsInteger(const QString &field)
{
    bool ok = false;
    field.toInt(&ok);
    return ok;
}

// Matches names such as "NegAvg" or "PosMax", with anything allowed after the six characters.
bool IsIonColumn(const QString &field)
{
    if (!field.startsWith(QLatin1String("Neg")) && !field.startsWith(QLatin1String("Pos")))
        return false;
    const QString kind = field.mid(3, 3);
    return kind == QLatin1String("Avg") || kind == QLatin1String("Min") || kind == QLatin1String("Max");
}

} // namespace

SheetExportBuilder::SheetExportBuilder(SheetWorkbook &sheet, const QStringList &columnCaptions)
    : sheet_(sheet), captions_(columnCaptions)
{
}

void SheetExportBuilder::WriteTitleBlock(const QString &progVersion, const QString &serialNo, const QString &firmware)
{
    sheet_.setCell(kTitleRow, 1, Format(QStringLiteral("KT350-Messdatenprogramm KT350.EXE Vers. %s"), {progVersion}));
    sheet_.setCell(kTitleRow + 1, 1, QStringLiteral("KT350 Serien-Nr.:"));
    sheet_.setCell(kTitleRow + 1, 2, serialNo);
    sheet_.setCell(kTitleRow + 2, 1, QStringLiteral("KT350 Version:"));
    sheet_.setCell(kTitleRow + 2, 2, firmware);
    // The caption row is the current row, so the header's TakeRecord leaves data starting at row
    // 7.
    currentRow_ = kCaptionRow;
    rowsWritten_ = 0;
    lastDataColumn_ = 0;
    valueTitle_ = QStringLiteral("Ionen/cm³");
    secondaryTitle_.clear();
    categoryTitle_.clear();
    ionSeries_ = 0;
    climateSeries_ = 0;
}

void SheetExportBuilder::takeHeader(const QStringList &fields)
{
    if (fields.contains(QLatin1String("Time")))
        categoryTitle_ = captions_.value(2); // the caption of the time column ("Zeit")
    // Counts sheet columns: it starts at the field count and grows by one for each Pressure copy.
    lastDataColumn_ = int(fields.size());
    int c = 1;
    // q indexes the header field and its caption, c the sheet column; c moves one ahead of q after
    // each Pressure. For example, Date;Time;Pressure;Hum puts Pressure in 3 with its copy in 4 and
    // Hum in 5, giving skips {1,3} and last column 5.
    for (int q = 0; q < fields.size(); ++q, ++c) {
        const QString &field = fields[q];
        const QString caption = captions_.value(q);
        sheet_.setCell(kHeaderRow, c, field);
        sheet_.setCell(kCaptionRow, c, caption);
        columnNames_[c] = field;
        if (field == QLatin1String("Pressure")) {
            // the pressure comes twice; the chart draws the second column
            sheet_.setCell(kCaptionRow, c + 1, sheet_.cell(kCaptionRow, c));
            colSkips_ << c;
            ++lastDataColumn_;
            ++c;
        } else if (IsInteger(field) || field == QLatin1String("Date") || field == QLatin1String("TempUnit") ||
                   field == QLatin1String("State")) {
            // Date, TempUnit, State and integer-named columns stay in the sheet but are skipped in
            // the chart.
            colSkips_ << c;
        }
        // Data records hold every sheet column, so TakeRecord finds the unit at field index
        // tempUnitColumn_ - 1.
        if (field == QLatin1String("TempUnit"))
            tempUnitColumn_ = c;
        if (IsIonColumn(field))
            ++ionSeries_;
        // Each climate column counts one secondary series and adds "caption [unit]" to the title,
        // joined by " & ", for example "caption [%TU%] & caption [%]".
        const char *unit = field == QLatin1String("Temp")       ? " [%TU%]"
                           : field == QLatin1String("Hum")      ? " [%]"
                           : field == QLatin1String("Pressure") ? " [*10 mbar]"
                                                                : nullptr;
        if (unit) {
            ++climateSeries_;
            if (!secondaryTitle_.isEmpty())
                secondaryTitle_ += QStringLiteral(" & ");
            secondaryTitle_ += caption + QString::fromLatin1(unit);
        }
    }
    // The chart's range starts at the caption row (6), so each series takes its name from there.
    firstChartRow_ = currentRow_;
    rowsWritten_ = 0;
}

void SheetExportBuilder::TakeRecord(const QString &line, bool header)
{
    const QStringList fields = line.split(QLatin1Char(';'));
    if (header) {
        takeHeader(fields);
    } else {
        // every field of the record, the second pressure column included
        for (int q = 0; q < fields.size(); ++q)
            sheet_.setCell(currentRow_, q + 1, fields[q]);
        // Only the first non-empty unit decides; later records cannot change it.
        if (tempUnitColumn_ > 0 && !unitSeen_) {
            const QString unit = fields.value(tempUnitColumn_ - 1);
            if (!unit.isEmpty()) {
                unitSeen_ = true;
                fahrenheit_ = unit == QStringLiteral("°F");
            }
        }
    }
    // The header counts as well, so rowsWritten_ is 1 right after it.
    ++currentRow_;
    ++rowsWritten_;
}

QString SheetExportBuilder::secondaryTitle() const
{
    QString title = secondaryTitle_;
    // The replacement works on a copy. Until a record has shown "°F", the title reads "°C".
    return title.replace(kUnitPlaceholder, fahrenheit_ ? QStringLiteral("°F") : QStringLiteral("°C"));
}

SheetExportBuilder::ChartResult SheetExportBuilder::AddChart(const QString &title)
{
    // A count of 1 means the header alone.
    if (rowsWritten_ < 2)
        return ChartResult::NoData;
    rangeText_ = ChartRangeText(colSkips_, lastDataColumn_, firstChartRow_, rowsWritten_);

    SheetChart chart;
    chart.title = title.trimmed();
    chart.categoryTitle = categoryTitle_;
    chart.valueTitle = valueTitle_;
    chart.secondaryTitle = secondaryTitle();
    // With n data rows, rowsWritten_ is n + 1, so the values run from row 7 to row 6 + n; three
    // records give rows 7–9.
    chart.firstRow = firstChartRow_ + 1;
    chart.lastRow = firstChartRow_ + rowsWritten_ - 1;
    // Under 10 rows the spacing equals the row count, otherwise it is a tenth of it: 250 rows give
    // 25.
    chart.tickSpacing = rowsWritten_ < 10 ? rowsWritten_ : rowsWritten_ / 10;
    const QList<RangeColumn> columns = RangeColumns(rangeText_);
    for (const RangeColumn &column : columns) {
        // the time column gives the categories, every other column one series
        if (chart.categoryColumn == 0 && chart.series.isEmpty() && columnNames_.value(column.column) == QLatin1String("Time")) {
            chart.categoryColumn = column.column;
            chart.timeCategories = true;
            continue;
        }
        // The series name comes from the area's first row, the caption row, and the values from
        // the next row down.
        chart.series << SheetSeries{column.firstRow, column.column, column.firstRow + 1, column.lastRow, false};
    }
    // Series ion + 1 … ion + climate are the climate values, drawn against the secondary axis.
    if (ionSeries_ > 0 && climateSeries_ > 0)
        for (int n = ionSeries_ + 1; n <= ionSeries_ + climateSeries_ && n <= chart.series.size(); ++n)
            chart.series[n - 1].secondaryAxis = true;
    // Only stored here; the workbook builds the chart when it is closed.
    sheet_.setChart(chart);
    return ChartResult::Built;
}

} // namespace kt350
