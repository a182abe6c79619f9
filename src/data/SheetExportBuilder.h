#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kt350 {

class SheetWorkbook;

// Lays one stored measurement file out on worksheet 1 and plans its line chart: the title
// block (rows 2–4), the instrument's column names (row 5) with the series captions (row 6),
// one record per row from row 7, and a "Pressure" column doubled (the chart draws the second
// one, in tens of mbar). From the header it learns which columns the chart leaves out, which
// series are ion and which climate values, and the axis titles.
class SheetExportBuilder {
public:
    static constexpr int kTitleRow = 2;
    static constexpr int kHeaderRow = 5;
    static constexpr int kCaptionRow = 6;

    // `columnCaptions`: the field-selection captions of the output columns, in their order.
    SheetExportBuilder(SheetWorkbook &sheet, const QStringList &columnCaptions);

    // Rows 2–4: program version, serial number, firmware.
    void WriteTitleBlock(const QString &progVersion, const QString &serialNo, const QString &firmware);
    // One output line of the read loop: the header record (column names) or a data record.
    void TakeRecord(const QString &line, bool header);

    enum class ChartResult { Built, NoData };
    // Plans the chart of the rows written and hands it to the workbook; NoData (and no chart)
    // with fewer than two rows (the header alone).
    ChartResult AddChart(const QString &title);

    // Rows written since the header, the header included.
    int rowsWritten() const { return rowsWritten_; }
    const QList<int> &colSkips() const { return colSkips_; }
    int lastDataColumn() const { return lastDataColumn_; }
    int ionSeries() const { return ionSeries_; }
    int climateSeries() const { return climateSeries_; }
    // The range text of the chart (empty before AddChart).
    const QString &rangeText() const { return rangeText_; }
    QString categoryTitle() const { return categoryTitle_; }
    QString valueTitle() const { return valueTitle_; }
    // The secondary axis' title with the file's temperature unit.
    QString secondaryTitle() const;

private:
    void takeHeader(const QStringList &fields);

    SheetWorkbook &sheet_;
    QStringList captions_;
    int currentRow_ = kCaptionRow;
    int firstChartRow_ = kCaptionRow;
    int rowsWritten_ = 0;
    int lastDataColumn_ = 0;
    QList<int> colSkips_;
    QMap<int, QString> columnNames_; // row 5 by column
    int ionSeries_ = 0;
    int climateSeries_ = 0;
    int tempUnitColumn_ = 0;
    bool fahrenheit_ = false;
    bool unitSeen_ = false;
    QString categoryTitle_;
    QString valueTitle_;
    QString secondaryTitle_; // "%TU%" stands for the temperature unit
    QString rangeText_;
};

} // namespace kt350
