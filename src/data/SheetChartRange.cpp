/*
 * Converts worksheet column numbers to letters and back. It also turns the chart's list of skipped
 * columns into a range text of areas and splits such a text back into single columns.
 */
#include "data/SheetChartRange.h"

#include <QRegularExpression>

namespace kt350 {

QString ColumnLetters(int column)
{
    QString letters;
    // Bijective base 26: 27 gives 'A' for (26 % 26) and then n = 1 gives another 'A', so "AA". A
    // column of 0 or less gives an empty text.
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

namespace {

// Expects only A–Z, which the pattern in RangeColumns ensures.
int ColumnNumber(const QString &letters)
{
    int n = 0;
    for (QChar c : letters)
        n = n * 26 + (c.unicode() - u'A' + 1);
    return n;
}

} // namespace

QString ChartRangeText(const QList<int> &colSkips, int lastDataColumn, int firstRow, int rows)
{
    // Adding lastDataColumn + 1 as a final skip closes the last area. Skips {2,5}, last column 7
    // and rows 6 to 20 give "A6:A20;C6:D20;F6:G20".
    QList<int> ends = colSkips;
    ends << lastDataColumn + 1;
    QString text;
    int start = 1;
    for (int s : ends) {
        if (start < s) {
            if (!text.isEmpty())
                text += QLatin1Char(';');
            text += QStringLiteral("%1%2:%3%4")
                        .arg(ColumnLetters(start))
                        .arg(firstRow)
                        .arg(ColumnLetters(s - 1))
                        .arg(firstRow + rows - 1);
        }
        // Adjacent skips produce no area, and the max keeps start from moving back on a duplicate
        // or out-of-order skip.
        start = std::max(start, s + 1);
    }
    return text;
}

QList<RangeColumn> RangeColumns(const QString &rangeText)
{
    static const QRegularExpression area(QStringLiteral("^([A-Z]{1,3})(\\d+):([A-Z]{1,3})(\\d+)$"));
    QList<RangeColumn> columns;
    for (const QString &part : rangeText.split(QLatin1Char(';'))) {
        const QRegularExpressionMatch m = area.match(part);
        // One malformed area makes the whole result empty, and so does an empty text, which splits
        // into one empty part.
        if (!m.hasMatch())
            return {};
        const int first = ColumnNumber(m.captured(1)), last = ColumnNumber(m.captured(3));
        const int top = m.captured(2).toInt(), bottom = m.captured(4).toInt();
        if (first > last || top > bottom)
            return {};
        for (int c = first; c <= last; ++c)
            columns << RangeColumn{c, top, bottom};
    }
    return columns;
}

} // namespace kt350
