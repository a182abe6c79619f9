/*
 * Moves chosen series of a workbook chart's only line chart onto a second value axis on the right.
 * MoveSeriesToSecondaryAxis works on the chart XML as bytes, without an XML parser: it checks the
 * exact markup it expects and refuses anything else with an English reason.
 * MoveSeriesToSecondaryAxisInFile opens the workbook with libzip, reads the chart part, passes it
 * through the rewrite and writes it back into the archive. Because positions are found by string
 * search, any whitespace or extra element in the checked places leads to a refusal.
 */
#include "data/ChartSecondaryAxis.h"

#include <QFile>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>

namespace kt350 {

namespace {

const QByteArray kLineOpen = "<c:lineChart>";
const QByteArray kLineClose = "</c:lineChart>";
const QByteArray kSerOpen = "<c:ser>";
const QByteArray kSerClose = "</c:ser>";

// QByteArray::count counts occurrences that do not overlap.
int Count(const QByteArray &text, const QByteArray &what)
{
    return int(text.count(what));
}

QByteArray Escaped(const QString &text)
{
    // Escapes <, >, & and " so that the title cannot break the markup.
    return text.toHtmlEscaped().toUtf8();
}

QByteArray AxisTitle(const QString &title)
{
    // DrawingML angles are in 60000ths of a degree, so -5400000 turns the title by −90°, to read
    // upward beside the axis.
    return "<c:title><c:tx><c:rich><a:bodyPr rot=\"-5400000\" vert=\"horz\"/><a:lstStyle/><a:p><a:pPr><a:defRPr/></a:pPr>"
           "<a:r><a:rPr lang=\"en-US\"/><a:t>" +
           Escaped(title) + "</a:t></a:r></a:p></c:rich></c:tx><c:layout/></c:title>";
}

QByteArray Id(qint64 id)
{
    return QByteArray::number(id);
}

} // namespace

SecondaryAxisResult MoveSeriesToSecondaryAxis(const QByteArray &chartXml, const QList<int> &seriesOrder,
                                              const QString &axisTitle)
{
    SecondaryAxisResult result;
    const auto refuse = [&result](const char *why) {
        result.error = QString::fromLatin1(why);
        return result;
    };
    // One line chart on one category and one value axis, as the writer makes it.
    if (Count(chartXml, kLineOpen) != 1 || Count(chartXml, kLineClose) != 1)
        return refuse("the chart part has not exactly one line chart");
    // The added axis pair is built for a category and a value axis, so date and series axes are
    // refused.
    if (Count(chartXml, "<c:catAx>") != 1 || Count(chartXml, "<c:valAx>") != 1 || Count(chartXml, "</c:valAx>") != 1 ||
        chartXml.contains("<c:dateAx>") || chartXml.contains("<c:serAx>"))
        return refuse("the chart part has not exactly one category and one value axis");
    const qsizetype lineStart = chartXml.indexOf(kLineOpen);
    const qsizetype lineEnd = chartXml.indexOf(kLineClose) + kLineClose.size();
    // The second line chart is inserted at lineEnd, so the original axes must follow directly,
    // keeping all charts of the plot area before its axes.
    if (!chartXml.mid(lineEnd).startsWith("<c:catAx>"))
        return refuse("the line chart is not followed by its category axis");
    // Only the bytes between <c:lineChart> and </c:lineChart>.
    const QByteArray body = chartXml.mid(lineStart + kLineOpen.size(), lineEnd - kLineClose.size() - lineStart - kLineOpen.size());

    // The line chart's body: its grouping, the series, then marker and the two axis ids.
    const qsizetype firstSer = body.indexOf(kSerOpen);
    if (firstSer < 0)
        return refuse("the line chart has no series");
    const QByteArray head = body.left(firstSer);
    // The grouping is copied unchanged into both line charts.
    if (head != "<c:grouping val=\"standard\"/>")
        return refuse("unknown start of the line chart");
    QList<QByteArray> series;
    qsizetype pos = firstSer;
    // Series are taken only while the next bytes begin with <c:ser>. Anything between them ends
    // the loop and lands in the tail, which the pattern then refuses.
    while (body.mid(pos).startsWith(kSerOpen)) {
        const qsizetype end = body.indexOf(kSerClose, pos);
        if (end < 0)
            return refuse("unterminated series");
        series << body.mid(pos, end + kSerClose.size() - pos);
        pos = end + kSerClose.size();
    }
    const QByteArray tail = body.mid(pos);
    // The optional marker is captured so that the second chart gets the same marker setting.
    static const QRegularExpression tailPattern(
        QStringLiteral("^(<c:marker val=\"1\"/>)?<c:axId val=\"(\\d+)\"/><c:axId val=\"(\\d+)\"/>$"));
    const QRegularExpressionMatch tailMatch = tailPattern.match(QString::fromUtf8(tail));
    if (!tailMatch.hasMatch())
        return refuse("unknown end of the line chart");
    if (seriesOrder.isEmpty())
        return refuse("no series to move");
    QList<bool> moving(series.size(), false);
    for (int i : seriesOrder) {
        // A repeated index is refused too, since its flag is already set.
        if (i < 0 || i >= series.size() || moving[i])
            return refuse("a series to move does not exist");
        moving[i] = true;
    }
    // At least one series must stay, or the first line chart would be left without series.
    if (seriesOrder.size() == series.size())
        return refuse("every series would move");

    // New axis ids above every id in the chart.
    qint64 highest = 0;
    // Covers every axId and crossAx in the whole part. With ids 500 and 501, the new ids are 502
    // and 503.
    static const QRegularExpression idPattern(QStringLiteral("<c:(?:axId|crossAx) val=\"(\\d+)\"/>"));
    for (auto it = idPattern.globalMatch(QString::fromUtf8(chartXml)); it.hasNext();)
        highest = std::max(highest, it.next().captured(1).toLongLong());
    const qint64 catId = highest + 1, valId = highest + 2;

    QByteArray primary, secondary;
    // Series keep their original order in both charts, whatever the order of seriesOrder.
    for (int i = 0; i < series.size(); ++i)
        (moving[i] ? secondary : primary) += series[i];
    const QByteArray marker = tailMatch.captured(1).toUtf8();
    const QByteArray secondChart = kLineOpen + head + secondary + marker + "<c:axId val=\"" + Id(catId) + "\"/><c:axId val=\"" +
                                   Id(valId) + "\"/>" + kLineClose;
    // The first chart keeps the original tail, and with it both original axis ids.
    const QByteArray firstChart = kLineOpen + head + primary + tail + kLineClose;
    // The new category axis is hidden (delete 1). The new value axis stands on the right and
    // crosses its category axis at the maximum, so it is drawn at the far edge.
    const QByteArray axes =
        "<c:catAx><c:axId val=\"" + Id(catId) +
        "\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"1\"/><c:axPos val=\"b\"/>"
        "<c:tickLblPos val=\"nextTo\"/><c:crossAx val=\"" + Id(valId) +
        "\"/><c:crosses val=\"autoZero\"/><c:auto val=\"1\"/><c:lblAlgn val=\"ctr\"/><c:lblOffset val=\"100\"/></c:catAx>"
        "<c:valAx><c:axId val=\"" + Id(valId) +
        "\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:axPos val=\"r\"/>" + AxisTitle(axisTitle) +
        "<c:numFmt formatCode=\"General\" sourceLinked=\"1\"/><c:tickLblPos val=\"nextTo\"/><c:crossAx val=\"" + Id(catId) +
        "\"/><c:crosses val=\"max\"/><c:crossBetween val=\"between\"/></c:valAx>";

    // The new axes go right after the original value axis, before anything else the plot area
    // holds.
    const qsizetype valEnd = chartXml.indexOf("</c:valAx>") + qsizetype(sizeof("</c:valAx>") - 1);
    if (valEnd < lineEnd)
        return refuse("the value axis stands before the line chart");
    // Order of the result: prefix, first chart, second chart, original axes, new axes, remainder.
    result.xml = chartXml.left(lineStart) + firstChart + secondChart + chartXml.mid(lineEnd, valEnd - lineEnd) + axes +
                 chartXml.mid(valEnd);
    result.ok = true;
    return result;
}

bool MoveSeriesToSecondaryAxisInFile(const QString &workbookPath, const QList<int> &seriesOrder,
                                     const QString &axisTitle, QString &error)
{
    static const char kChartPart[] = "xl/charts/chart1.xml";
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(workbookPath).constData(), 0, &code);
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        error = QString::fromUtf8(zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return false;
    }
    // zip_discard closes the archive without writing, so the workbook file stays as it was.
    const auto fail = [&](const QString &why) {
        error = why;
        zip_discard(archive);
        return false;
    };
    const zip_int64_t index = zip_name_locate(archive, kChartPart, 0);
    zip_stat_t stat;
    // The size must be known before the buffer for the part can be made.
    if (index < 0 || zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return fail(QStringLiteral("the workbook has no chart part"));
    QByteArray xml(qsizetype(stat.size), Qt::Uninitialized);
    zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        return fail(QString::fromUtf8(zip_strerror(archive)));
    const zip_int64_t read = zip_fread(file, xml.data(), stat.size);
    zip_fclose(file);
    if (read != zip_int64_t(stat.size))
        return fail(QStringLiteral("the chart part could not be read"));

    const SecondaryAxisResult rewritten = MoveSeriesToSecondaryAxis(xml, seriesOrder, axisTitle);
    if (!rewritten.ok)
        return fail(rewritten.error);
    // The buffer must live until the archive is written.
    const QByteArray replacement = rewritten.xml;
    zip_source_t *source = zip_source_buffer(archive, replacement.constData(), zip_uint64_t(replacement.size()), 0);
    if (!source)
        return fail(QString::fromUtf8(zip_strerror(archive)));
    // Only a successful replace hands the source to the archive; on failure it must be freed here.
    if (zip_file_replace(archive, zip_uint64_t(index), source, ZIP_FL_ENC_UTF_8) != 0) {
        zip_source_free(source);
        return fail(QString::fromUtf8(zip_strerror(archive)));
    }
    // The changes are written only now; if that fails, the archive is still open and is discarded.
    if (zip_close(archive) != 0) {
        error = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace kt350
