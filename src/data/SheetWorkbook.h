#pragma once

#include <QList>
#include <QString>

#include <map>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kt350 {

// One series of a line chart: its name in a cell, its values in one column.
struct SheetSeries {
    int nameRow = 0; // 1-based, 0: no name
    int column = 0;  // 1-based
    int firstRow = 0;
    int lastRow = 0;
    bool secondaryAxis = false; // drawn against the secondary value axis
};

// A line chart of worksheet 1 on a chart sheet of its own.
struct SheetChart {
    QString title;
    QString categoryTitle;
    QString valueTitle;
    QString secondaryTitle;
    int categoryColumn = 0; // 1-based; 0: the categories are the point numbers
    bool timeCategories = false;
    int firstRow = 0, lastRow = 0; // of the categories
    int tickSpacing = 1;
    QList<SheetSeries> series;
};

// The spreadsheet of the export: one workbook with worksheet 1 and optionally a line chart,
// written once to an .xlsx file. Cells are set as texts by row and column (1-based); each
// becomes a date, time, number or text cell (ClassifyCellText). The rows are written in
// constant memory: the two rows set last stay open (the header alternates between two rows,
// and a cell of an open row can be read back), every earlier row is written out and can no
// longer change. Each column is made wide enough for the longest value written into it (a date
// needs more than the default width), except for a text alone in its row, which runs on over
// its empty neighbours as a title does.
class SheetWorkbook {
public:
    // Opens the file to write; `tempFolder` holds the writer's row files meanwhile.
    SheetWorkbook(const QString &fileName, const QString &tempFolder);
    ~SheetWorkbook();
    SheetWorkbook(const SheetWorkbook &) = delete;
    SheetWorkbook &operator=(const SheetWorkbook &) = delete;

    bool ok() const { return error_.isEmpty(); }
    const QString &error() const { return error_; }

    void setAuthor(const QString &author);
    // False (and the workbook fails) for a row already written out or a position outside the sheet.
    bool setCell(int row, int column, const QString &text);
    // The text of a cell of an open row; empty for every other cell.
    QString cell(int row, int column) const;
    void setChart(const SheetChart &chart);

    // Writes the file; false with error() when anything failed (the file is then incomplete).
    bool close();

private:
    void flushRowsBelow(int row);
    // Writes one cell; its width in characters as shown.
    int writeCell(int row, int column, const QString &text);
    void setColumnWidths();
    void addChart();
    void fail(const QString &error);

    QString fileName_;
    lxw_workbook *workbook_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    lxw_format *dateFormat_ = nullptr;
    lxw_format *timeFormat_ = nullptr;
    std::map<int, std::map<int, QString>> openRows_;
    std::vector<int> shownWidths_; // characters by column (index 0: column 1)
    int highestRow_ = 0;
    int writtenBelow_ = 1; // rows below this one are written out
    bool hasChart_ = false;
    SheetChart chart_;
    QString error_;
    bool closed_ = false;
};

// The worksheet's name in formulas.
extern const char kSheetName[];

} // namespace kt350
