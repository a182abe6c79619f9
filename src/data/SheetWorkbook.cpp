/*
 * Writes one worksheet, and optionally a line chart on its own sheet, to an .xlsx file with
 * libxlsxwriter in constant-memory mode, where rows must be written in increasing order. setCell
 * buffers cells and passes every row lower than the one below the highest row set on to the
 * writer; the rows still held can be changed or read with cell(), while rows already passed on
 * refuse writes. close() writes the rest, sizes the columns from the widest values shown and adds
 * the chart. It then closes the file and moves the marked series onto a secondary axis in the
 * finished file. The first error is kept, and a workbook that fails or is never closed removes its
 * file.
 */
#include "data/SheetWorkbook.h"

#include "data/ChartSecondaryAxis.h"
#include "data/SheetCellValue.h"

#include <QFile>

#include <algorithm>

#include <xlsxwriter.h>

namespace kt350 {

// Names the worksheet and also appears in the chart's range formulas and series name ranges, so
// all of them refer to the same sheet.
const char kSheetName[] = "Tabelle1";

namespace {

// Rows and columns are 1-based up to these limits; setCell rejects anything beyond them.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// Column widths in characters of the default font: the writer's default, and the widest column
// made (a long text is cut there rather than stretching the sheet).
constexpr double kDefaultWidth = 8.43;
constexpr int kWidestColumn = 60;
// "dd.mm.yyyy" and "hh:mm:ss" as shown.
constexpr int kDateWidth = 10;
constexpr int kTimeWidth = 8;

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

// "=Tabelle1!$C$7:$C$20"
QByteArray ColumnRange(int column, int firstRow, int lastRow)
{
    char first[32], last[32];
    lxw_rowcol_to_cell_abs(first, lxw_row_t(firstRow - 1), lxw_col_t(column - 1), 1, 1);
    lxw_rowcol_to_cell_abs(last, lxw_row_t(lastRow - 1), lxw_col_t(column - 1), 1, 1);
    return QByteArray("=") + kSheetName + '!' + first + ':' + last;
}

} // namespace

SheetWorkbook::SheetWorkbook(const QString &fileName, const QString &tempFolder) : fileName_(fileName)
{
    const QByteArray name = QFile::encodeName(fileName);
    const QByteArray temp = QFile::encodeName(tempFolder);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // An empty folder passes null, leaving the writer's own choice of temporary folder.
    options.tmpdir = tempFolder.isEmpty() ? nullptr : const_cast<char *>(temp.constData());
    workbook_ = workbook_new_opt(name.constData(), &options);
    // With no workbook, every later call finds a null pointer and does nothing, and close returns
    // false.
    if (!workbook_) {
        fail(QStringLiteral("the workbook could not be created"));
        return;
    }
    // Without a sheet, each setCell fails and close skips the widths. The workbook still exists,
    // so close still closes it and, because an error is stored, removes the file.
    sheet_ = workbook_add_worksheet(workbook_, kSheetName);
    if (!sheet_) {
        // the writer keeps its rows in a temporary file, which could not be made
        fail(QStringLiteral("the worksheet could not be created in ") + tempFolder);
        return;
    }
    // Applied in writeCell to the day serials of date and time cells, so they show as the texts
    // they came from.
    dateFormat_ = workbook_add_format(workbook_);
    format_set_num_format(dateFormat_, "dd.mm.yyyy");
    timeFormat_ = workbook_add_format(workbook_);
    format_set_num_format(timeFormat_, "hh:mm:ss");
}

SheetWorkbook::~SheetWorkbook()
{
    // A workbook never closed is still closed here, and the half-written file is deleted.
    if (workbook_ && !closed_) {
        // the file is not wanted: the writer frees its memory when closing, so it closes into
        // the file, which is removed again
        workbook_close(workbook_);
        QFile::remove(fileName_);
    }
}

void SheetWorkbook::fail(const QString &error)
{
    // Only the first error is kept; later ones usually follow from it.
    if (error_.isEmpty())
        error_ = error;
}

void SheetWorkbook::setAuthor(const QString &author)
{
    if (!workbook_)
        return;
    const QByteArray text = Utf8(author);
    lxw_doc_properties properties{};
    properties.author = const_cast<char *>(text.constData());
    if (workbook_set_properties(workbook_, &properties) != LXW_NO_ERROR)
        fail(QStringLiteral("the author could not be set"));
}

bool SheetWorkbook::setCell(int row, int column, const QString &text)
{
    // Rows below writtenBelow_ have gone to the writer, which in constant-memory mode cannot go
    // back to them.
    if (!sheet_ || row < writtenBelow_ || row > kMaxRows || column < 1 || column > kMaxColumns) {
        fail(QStringLiteral("cell %1/%2 can no longer be written").arg(row).arg(column));
        return false;
    }
    // Setting a cell twice in a held row overwrites it, and only the last text is written.
    openRows_[row][column] = text;
    if (row > highestRow_) {
        highestRow_ = row;
        // Passes on every row lower than highest - 1. When the highest row becomes 7, rows up to 5
        // are written, rows 6 and 7 stay held, and writtenBelow_ becomes 6.
        flushRowsBelow(highestRow_ - 1);
    }
    return true;
}

QString SheetWorkbook::cell(int row, int column) const
{
    // Only held cells can be read; cells already passed on, or never set, read as empty.
    const auto r = openRows_.find(row);
    if (r == openRows_.end())
        return QString();
    const auto c = r->second.find(column);
    return c == r->second.end() ? QString() : c->second;
}

void SheetWorkbook::flushRowsBelow(int row)
{
    // Takes rows from the front, lowest first, so the writer receives them in increasing order.
    while (!openRows_.empty() && openRows_.begin()->first < row) {
        const auto &[number, cells] = *openRows_.begin();
        // A lone cell's width is not counted, so a title in column 1 does not widen that column.
        const bool alone = cells.size() == 1; // a title runs on over its empty neighbours
        for (const auto &[column, text] : cells) {
            const int shown = writeCell(number, column, text);
            if (alone)
                continue;
            // The width list grows to the highest column seen, with 0 for columns that have no
            // value yet.
            if (shownWidths_.size() < size_t(column))
                shownWidths_.resize(size_t(column), 0);
            shownWidths_[size_t(column - 1)] = std::max(shownWidths_[size_t(column - 1)], shown);
        }
        openRows_.erase(openRows_.begin());
    }
    // writtenBelow_ never decreases, even when a flush finds nothing to write.
    writtenBelow_ = std::max(writtenBelow_, row);
}

int SheetWorkbook::writeCell(int row, int column, const QString &text)
{
    const SheetCellValue value = ClassifyCellText(text);
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    lxw_error result = LXW_NO_ERROR;
    // Texts and numbers count their characters; dates and times use the fixed width of their
    // display format.
    int shown = int(text.size());
    switch (value.kind) {
    case SheetCellValue::Empty:
        // An empty text writes nothing and adds no width.
        return 0;
    case SheetCellValue::Text:
        result = worksheet_write_string(sheet_, r, c, Utf8(value.text).constData(), nullptr);
        break;
    case SheetCellValue::Number:
        result = worksheet_write_number(sheet_, r, c, value.number, nullptr);
        break;
    case SheetCellValue::Date:
        result = worksheet_write_number(sheet_, r, c, value.number, dateFormat_);
        shown = kDateWidth;
        break;
    case SheetCellValue::Time:
        result = worksheet_write_number(sheet_, r, c, value.number, timeFormat_);
        shown = kTimeWidth;
        break;
    }
    if (result != LXW_NO_ERROR)
        fail(QStringLiteral("cell %1/%2: %3").arg(row).arg(column).arg(QString::fromUtf8(lxw_strerror(result))));
    return shown;
}

void SheetWorkbook::setColumnWidths()
{
    for (size_t i = 0; i < shownWidths_.size(); ++i) {
        // one character more than the longest value keeps it off the cell border
        const double width = std::min(shownWidths_[i] + 1, kWidestColumn);
        // A longest value of 12 characters gives width 13. One of 7 gives 8, not above the
        // default, so that column is left alone. One of 100 is cut to 60.
        if (width <= kDefaultWidth)
            continue;
        // i is 0-based for the writer; the error text names the 1-based column.
        if (worksheet_set_column(sheet_, lxw_col_t(i), lxw_col_t(i), width, nullptr) != LXW_NO_ERROR)
            fail(QStringLiteral("the width of column %1 could not be set").arg(i + 1));
    }
}

void SheetWorkbook::setChart(const SheetChart &chart)
{
    // Kept until close, when all rows have been written and the chart can be added.
    chart_ = chart;
    hasChart_ = true;
}

void SheetWorkbook::addChart()
{
    lxw_chartsheet *chartSheet = workbook_add_chartsheet(workbook_, "Diagramm1");
    lxw_chart *chart = workbook_add_chart(workbook_, LXW_CHART_LINE);
    if (!chartSheet || !chart) {
        fail(QStringLiteral("the chart could not be added"));
        return;
    }
    // Without a category column the series get null categories.
    const QByteArray categories = chart_.categoryColumn > 0
                                      ? ColumnRange(chart_.categoryColumn, chart_.firstRow, chart_.lastRow)
                                      : QByteArray();
    for (const SheetSeries &s : chart_.series) {
        const QByteArray values = ColumnRange(s.column, s.firstRow, s.lastRow);
        lxw_chart_series *series =
            chart_add_series(chart, categories.isEmpty() ? nullptr : categories.constData(), values.constData());
        if (!series) {
            fail(QStringLiteral("a series could not be added"));
            return;
        }
        // The series name refers to the header cell of its own column; nameRow is 1-based and
        // becomes 0-based here.
        if (s.nameRow > 0)
            chart_series_set_name_range(series, kSheetName, lxw_row_t(s.nameRow - 1), lxw_col_t(s.column - 1));
    }
    const QByteArray title = Utf8(chart_.title), categoryTitle = Utf8(chart_.categoryTitle),
                     valueTitle = Utf8(chart_.valueTitle);
    if (!title.isEmpty())
        chart_title_set_name(chart, title.constData());
    if (!categoryTitle.isEmpty())
        chart_axis_set_name(chart->x_axis, categoryTitle.constData());
    if (!valueTitle.isEmpty())
        chart_axis_set_name(chart->y_axis, valueTitle.constData());
    if (chart_.timeCategories)
        chart_axis_set_num_format(chart->x_axis, "hh:mm:ss");
    for (lxw_chart_axis *axis : {chart->x_axis, chart->y_axis}) {
        chart_axis_major_gridlines_set_visible(axis, LXW_TRUE);
        chart_axis_minor_gridlines_set_visible(axis, LXW_FALSE);
    }
    // The clamp keeps the value inside uint16_t, and a spacing of 0 becomes 1.
    const uint16_t spacing = uint16_t(std::clamp(chart_.tickSpacing, 1, 65535));
    chart_axis_set_interval_unit(chart->x_axis, spacing);
    chart_axis_set_interval_tick(chart->x_axis, spacing);
    chart_axis_set_position(chart->x_axis, LXW_CHART_AXIS_POSITION_BETWEEN);
    lxw_chart_fill white{};
    white.color = LXW_COLOR_WHITE;
    chart_plotarea_set_fill(chart, &white);
    chart_legend_set_position(chart, LXW_CHART_LEGEND_TOP);
    if (chartsheet_set_chart(chartSheet, chart) != LXW_NO_ERROR)
        fail(QStringLiteral("the chart could not be placed"));
}

bool SheetWorkbook::close()
{
    // A second call, or a workbook that was never created, returns false and does nothing.
    if (!workbook_ || closed_)
        return false;
    // kMaxRows + 1 lies above every valid row, so every held row is passed on.
    flushRowsBelow(kMaxRows + 1);
    if (sheet_)
        setColumnWidths();
    // The chart is only added while no error has been stored.
    if (hasChart_ && ok())
        addChart();
    // Set before closing, so the destructor never closes the workbook again, even when closing
    // fails.
    closed_ = true;
    const lxw_error result = workbook_close(workbook_);
    workbook_ = nullptr;
    if (result != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(result)));
    // The secondary axis is set by rewriting the closed file, with series indices counted from 0
    // in chart order.
    if (ok() && hasChart_) {
        QList<int> secondary;
        for (int i = 0; i < chart_.series.size(); ++i)
            if (chart_.series[i].secondaryAxis)
                secondary << i;
        QString error;
        if (!secondary.isEmpty() && !MoveSeriesToSecondaryAxisInFile(fileName_, secondary, chart_.secondaryTitle, error))
            fail(QStringLiteral("secondary axis: ") + error);
    }
    // Any stored error removes the file, so the caller never finds a partly written workbook.
    if (!ok())
        QFile::remove(fileName_);
    return ok();
}

} // namespace kt350
