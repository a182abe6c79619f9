/*
 * Builds the interval run's file names, the heading of its data file and one data line per
 * measured-value reply, and appends lines to both files. A data line begins with date, time and
 * the two ion fields (3 and 6); device type 0 adds fields 8 and 9 (only with a climate module),
 * and type 1 adds fields 9, 10 and 13 depending on the flag fields 8 and 12. IntervalFileWriter
 * keeps one failing flag per file; noteOutcome reports only changes of that flag, so a long run of
 * failed writes gives one alarm and one recovery message.
 */
#include "interval/IntervalFiles.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/Para.h"
#include "data/MeasuredValueReply.h"
#include "interval/IntervalTimes.h"
#include "link/Fields.h"
#include "link/SysMessageLog.h"
#include "link/TrafficLog.h"

#include <QFileInfo>

namespace kt350 {

namespace {

QString InFolder(const QString &folder, const QString &name)
{
    // e.g. folder "C:/data/" or "C:/data" with "RUN.CSV" both give "C:/data/RUN.CSV", and an empty
    // folder gives "./RUN.CSV".
    const QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

QString WithExtension(const QString &name, const QString &extension)
{
    // A dot anywhere counts as an extension, e.g. "run.1" is kept as it is.
    return name.contains(QLatin1Char('.')) ? name : name + extension;
}

// "%.1f" of a tenths value with the chosen separator; nothing when the field is no integer.
std::optional<QString> TenthsFixed(const MeasuredValueReply &reply, int field, QChar separator)
{
    const auto v = reply.intField(field);
    if (!v)
        return std::nullopt;
    // The text is formatted with a point and the separator is put in afterwards, so the locale
    // cannot change it: 235 with ',' gives "23,5".
    QString text = Format(QStringLiteral("%.1f"), {*v / 10.0}, PointFormatSettings());
    text.replace(QLatin1Char('.'), separator);
    return text;
}

bool Present(const MeasuredValueReply &reply, int field)
{
    // A field of only blanks counts as missing.
    return !reply.field(field).trimmed().isEmpty();
}

} // namespace

QString IntervalDataFileName(const TPara &para)
{
    return InFolder(para.PMPath, WithExtension(para.PiFilename, QStringLiteral(".CSV")));
}

QString IntervalLogFileName(const TPara &para)
{
    return InFolder(para.PDebugPath, WithExtension(para.PiFilename, QStringLiteral(".txt")));
}

QString IntervalStartText(const QString &serialNo)
{
    return Format(QStringLiteral("Start Intervallmessung KT350, Seriennr. %s"), {serialNo});
}

QStringList IntervalDataHeading(int deviceType, bool fahrenheit)
{
    QString columns = QStringLiteral("Datum;Zeit;Negative Ionen;Positive Ionen;Temperatur;Feuchte");
    QString units = QStringLiteral("  ; ;Ionen/cm³;Ionen/cm³;%TU%;%relF");
    units.replace(QStringLiteral("%TU%"), fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C"));
    switch (deviceType) {
    case 0:
        return {columns, units};
    case 1:
        return {columns + QStringLiteral(";Luftdruck"), units + QStringLiteral(";mbar")};
    default:
        // Any other type gets one empty heading line.
        return {QString()};
    }
}

std::optional<QString> IntervalDataLine(const MeasuredValueReply &reply, const DataLineContext &context,
                                        TDateTime arrival)
{
    // Without a TMV reply or without both ion fields there is no line at all.
    if (!reply.isTmv || !Present(reply, 3) || !Present(reply, 6))
        return std::nullopt;
    if (context.deviceType != 0 && context.deviceType != 1)
        return std::nullopt;
    const QChar d = context.decimalSeparator;
    const QChar sep = QLatin1Char(';');
    QString line = FileDateText(arrival) + sep + FileTimeText(arrival) + sep + reply.field(3) + sep +
                   reply.field(6) + sep;
    if (context.deviceType == 0) {
        if (context.climateModule) {
            if (!Present(reply, 8) || !Present(reply, 9))
                return std::nullopt;
            // tenths as sent: "235" is 23.5; a lone digit gets its leading zero ("5" is 0.5)
            line += TenthsText(reply.field(8), d, true) + sep +
                    TenthsText(reply.field(9), d, true);
        } else {
            // Without a climate module, the extra separator leaves the temperature and humidity
            // columns empty, so the column count stays the same.
            line += sep;
        }
        return line;
    }
    // Fields 9 and 10 are used only when field 8 is 1; a field that is not an integer becomes " ",
    // so its column keeps its place.
    if (reply.intField(8) == 1) {
        for (int field : {9, 10})
            line += TenthsFixed(reply, field, d).value_or(QStringLiteral(" ")) + sep;
    } else {
        // Two blank columns, the same count as the branch above.
        line += QStringLiteral(" ; ;");
    }
    if (reply.intField(12) == 1) {
        // Pressure is appended only when field 12 is 1 and field 13 is an integer; otherwise the
        // line ends with the separator and the pressure column stays empty.
        if (const auto pressure = TenthsFixed(reply, 13, d))
            line += *pressure;
    }
    return line;
}

IntervalFileWriter::IntervalFileWriter(TrafficLog &traffic, SysMessageLog &messages)
    : traffic_(traffic), messages_(messages)
{
}

QString IntervalFileWriter::WriteFailedText(const QString &fileName)
{
    return Format(UiText("Datei >>%s<< konnte nicht geschrieben werden! "
                         "Weitere Zeilen gehen verloren, bis das Schreiben wieder gelingt."),
                  {fileName});
}

QString IntervalFileWriter::WriteWorksAgainText(const QString &fileName)
{
    return Format(UiText("Datei >>%s<< wird wieder geschrieben."), {fileName});
}

bool IntervalFileWriter::OpenLog(const QString &fileName, const QString &startText)
{
    return traffic_.AppendStampedLine(fileName, startText);
}

bool IntervalFileWriter::OpenData(const QString &fileName, const QString &startText, const QStringList &heading)
{
    // Checked before the first append, because that append creates the file.
    const bool existed = QFileInfo::exists(fileName);
    bool ok = traffic_.AppendLogLine(fileName, startText);
    if (ok && !existed)
        for (const QString &line : heading)
            ok = traffic_.AppendLogLine(fileName, line) && ok;
    return ok;
}

void IntervalFileWriter::AppendLog(const QString &fileName, const QString &text)
{
    noteOutcome(traffic_.AppendStampedLine(fileName, text), logFailing_, fileName);
}

void IntervalFileWriter::AppendData(const QString &fileName, const QString &line)
{
    noteOutcome(traffic_.AppendLogLine(fileName, line), dataFailing_, fileName);
}

void IntervalFileWriter::Reset()
{
    logFailing_ = false;
    dataFailing_ = false;
}

void IntervalFileWriter::noteOutcome(bool ok, bool &failing, const QString &fileName)
{
    // Reports only changes: e.g. fail, fail, ok gives one failure message followed by one recovery
    // message.
    if (!ok && !failing)
        messages_.ReportEvent(WriteFailedText(fileName), true);
    else if (ok && failing)
        messages_.ReportEvent(WriteWorksAgainText(fileName), false);
    failing = !ok;
}

} // namespace kt350
