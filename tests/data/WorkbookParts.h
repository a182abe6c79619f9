/*
 * Test helpers that read a written xlsx workbook back. ReadPackagePart takes one entry out of the
 * zip package by its name. The cell and width readers stream through worksheet 1, and
 * ParseChartPart walks chart 1 while keeping pointers to the current line chart, series and axis.
 * A missing part gives empty data, which leaves the maps empty and the chart marked not parsed.
 */
#pragma once

// Reads a written workbook back through the zip library: the cells of worksheet 1 and the
// structure of its chart part.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

namespace kt350::test {

// One part of the package; empty when it is missing.
inline QByteArray ReadPackagePart(const QString &workbook, const char *part)
{
    // If the package cannot be opened, the result is empty, the same as a missing part.
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(workbook).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return {};
    QByteArray data;
    zip_stat_t stat;
    // The part is read only when it exists and its size is known. A short read clears the data, so
    // a part that is cut off reads as missing. zip_discard closes the package without writing to
    // it.
    if (zip_stat(archive, part, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        if (zip_file_t *file = zip_fopen(archive, part, 0)) {
            data.resize(qsizetype(stat.size));
            if (zip_fread(file, data.data(), stat.size) != zip_int64_t(stat.size))
                data.clear();
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return data;
}

struct SheetCell {
    // For type s the value is an index into the shared strings, which this reader does not
    // resolve.
    QString type;   // the cell's t attribute: "" (number), "inlineStr", "s", ...
    QString value;  // <v> or the inline text
    int style = 0;  // s attribute
};

// The cells of worksheet 1 by reference ("C7").
inline QMap<QString, SheetCell> ReadSheetCells(const QString &workbook)
{
    // ref keeps the reference of the cell being read, so its v child, or the t inside an inline
    // string, lands in the same entry.
    QMap<QString, SheetCell> cells;
    QXmlStreamReader xml(ReadPackagePart(workbook, "xl/worksheets/sheet1.xml"));
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            // The entry is made at the c element itself, so a cell without a value still appears,
            // with an empty value.
            ref = xml.attributes().value(QLatin1String("r")).toString();
            cells[ref].type = xml.attributes().value(QLatin1String("t")).toString();
            cells[ref].style = xml.attributes().value(QLatin1String("s")).toInt();
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            cells[ref].value = xml.readElementText();
        }
    }
    return cells;
}

// The column widths of worksheet 1 by column number (1-based); a column missing keeps the
// default width.
inline QMap<int, double> ReadColumnWidths(const QString &workbook)
{
    QMap<int, double> widths;
    QXmlStreamReader xml(ReadPackagePart(workbook, "xl/worksheets/sheet1.xml"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("col")) {
            const auto a = xml.attributes();
            // One col element covers min to max. For example, min 2, max 4 and width 12 set
            // columns 2, 3 and 4 to 12.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                widths[c] = a.value(QLatin1String("width")).toDouble();
        }
    }
    return widths;
}

// The chart part as the tests look at it.
struct ChartPart {
    struct Series {
        QString name;     // the name's cell reference
        QString values;   // the values' range
        QString categories;
    };
    struct LineChart {
        QList<Series> series;
        QStringList axisIds;
    };
    struct Axis {
        QString kind; // "catAx" or "valAx"
        QString id;
        QString crossAx;
        QString crosses;
        QString position;
        bool deleted = false;
        QString title;
        QString numberFormat;
    };
    QString title;
    QList<LineChart> lineCharts;
    QList<Axis> axes;
    QString legendPosition;
    bool parsed = false;

    // The search is linear and gives nullptr for an unknown id. The pointer stays valid only while
    // axes is not changed.
    const Axis *axis(const QString &id) const
    {
        for (const Axis &a : axes)
            if (a.id == id)
                return &a;
        return nullptr;
    }
    QList<const Axis *> valueAxes() const
    {
        QList<const Axis *> out;
        for (const Axis &a : axes)
            if (a.kind == QLatin1String("valAx"))
                out << &a;
        return out;
    }
};

// Joins the text of every t element up to the closing end element, so a title split into the runs
// "Tem" and "p" gives "Temp". The closing element is read here, so the caller does not see it.
inline QString ReadRichText(QXmlStreamReader &xml, const QString &end)
{
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == end)
            break;
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += xml.readElementText();
    }
    return text;
}

inline ChartPart ParseChartPart(const QByteArray &data)
{
    ChartPart chart;
    QXmlStreamReader xml(data);
    ChartPart::LineChart *line = nullptr;
    ChartPart::Series *series = nullptr;
    ChartPart::Axis *axis = nullptr;
    // f is the element that holds the reference, and this remembers which of tx, cat or val it
    // sits in, so the formula goes to the right field.
    QString inside; // "tx", "cat" or "val" of a series
    const auto value = [&xml] { return xml.attributes().value(QLatin1String("val")).toString(); };
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.name().toString();
        if (xml.isStartElement()) {
            if (name == QLatin1String("lineChart")) {
                chart.lineCharts.append(ChartPart::LineChart{});
                line = &chart.lineCharts.last();
            } else if (name == QLatin1String("ser") && line) {
                line->series.append(ChartPart::Series{});
                series = &line->series.last();
            } else if (series && (name == QLatin1String("tx") || name == QLatin1String("cat") || name == QLatin1String("val"))) {
                inside = name;
            } else if (series && name == QLatin1String("f")) {
                const QString f = xml.readElementText();
                if (inside == QLatin1String("tx"))
                    series->name = f;
                else if (inside == QLatin1String("cat"))
                    series->categories = f;
                else if (inside == QLatin1String("val"))
                    series->values = f;
            } else if (name == QLatin1String("axId") && line && !axis) {
                line->axisIds << value();
            } else if (name == QLatin1String("catAx") || name == QLatin1String("valAx")) {
                chart.axes.append(ChartPart::Axis{});
                axis = &chart.axes.last();
                axis->kind = name;
            } else if (axis && name == QLatin1String("axId")) {
                axis->id = value();
            } else if (axis && name == QLatin1String("crossAx")) {
                axis->crossAx = value();
            } else if (axis && name == QLatin1String("crosses")) {
                axis->crosses = value();
            } else if (axis && name == QLatin1String("axPos")) {
                axis->position = value();
            } else if (axis && name == QLatin1String("delete")) {
                axis->deleted = value() == QLatin1String("1");
            } else if (axis && name == QLatin1String("numFmt")) {
                axis->numberFormat = xml.attributes().value(QLatin1String("formatCode")).toString();
            } else if (name == QLatin1String("title")) {
                // ReadRichText reads up to the end of the title, so its inner elements never reach
                // this loop. A title inside a line chart but outside any axis is dropped.
                const QString text = ReadRichText(xml, QStringLiteral("title"));
                if (axis)
                    axis->title = text;
                else if (!line)
                    chart.title = text;
            } else if (name == QLatin1String("legendPos")) {
                chart.legendPosition = value();
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("lineChart"))
                line = nullptr;
            else if (name == QLatin1String("ser"))
                series = nullptr;
            else if (name == QLatin1String("catAx") || name == QLatin1String("valAx"))
                axis = nullptr;
        }
    }
    // The chart counts as parsed only if there was no XML error and at least one line chart was
    // found. Missing data therefore always gives false.
    chart.parsed = !xml.hasError() && !chart.lineCharts.isEmpty();
    return chart;
}

inline ChartPart ReadChartPart(const QString &workbook)
{
    return ParseChartPart(ReadPackagePart(workbook, "xl/charts/chart1.xml"));
}

} // namespace kt350::test
