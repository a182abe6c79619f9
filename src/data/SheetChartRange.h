#pragma once

#include <QList>
#include <QString>

namespace kt350 {

// Column letters of a worksheet column: 1 "A", 26 "Z", 27 "AA", 703 "AAA".
QString ColumnLetters(int column);

// The range text of the chart's data: the columns 1 … `lastDataColumn` without those in
// `colSkips` (increasing), as areas "C6:I20" joined by ";", over the rows `firstRow` …
// `firstRow + rows - 1`.
QString ChartRangeText(const QList<int> &colSkips, int lastDataColumn, int firstRow, int rows);

// One column of a range text with its rows.
struct RangeColumn {
    int column = 0;
    int firstRow = 0;
    int lastRow = 0;
    bool operator==(const RangeColumn &) const = default;
};

// The columns of a range text, area by area from left to right; empty when the text is not
// made of areas "A1:B2" joined by ";".
QList<RangeColumn> RangeColumns(const QString &rangeText);

} // namespace kt350
