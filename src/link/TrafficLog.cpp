/*
 * Writes the diagnostic traffic log and appends single lines to other text files in the debug
 * folder. The log opens on its first entry under a name stamped with the current time. It starts
 * with a header and gets a closing line when closed or when the object is destroyed. Every line is
 * flushed at once. A failing open is retried on each later entry but reported only once per
 * folder.
 */
#include "link/TrafficLog.h"
#include "core/UiText.h"

#include "core/Cp1252.h"
#include "core/Format.h"
#include "core/Para.h"
#include "link/SysMessageLog.h"

namespace kt350 {

const QString TrafficLog::kMakerLine = QStringLiteral("KT350 Bediensoftware, Protokolldatei Datenverkehr KT350");

namespace {
const QString kEol = QStringLiteral("\r\n");

// Turns CR and LF into visible markers so each entry stays on one line of the log.
QString EscapeLineEnds(QString data)
{
    data.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    data.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    return data;
}
} // namespace

TrafficLog::TrafficLog(TPara &para, const Clock &clock, SysMessageLog &messages)
    : para_(para), clock_(clock), messages_(messages)
{
}

TrafficLog::~TrafficLog()
{
    CloseTrafficLog();
}

QString TrafficLog::HeaderTime(TDateTime t)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy \" um\"  hh:nn:ss \"Uhr\""), t, PointFormatSettings());
}

QString TrafficLog::debugDir()
{
    // An empty debug path is set to "." in the shared parameters themselves, so later readers see
    // the same folder.
    if (para_.PDebugPath.isEmpty())
        para_.PDebugPath = QStringLiteral(".");
    return para_.PDebugPath;
}

QString TrafficLog::pathInDebugDir(const QString &fileName)
{
    const QString dir = debugDir();
    return dir.endsWith(QLatin1Char('/')) ? dir + fileName : dir + QLatin1Char('/') + fileName;
}

bool TrafficLog::writeLine(const QString &line)
{
    const QByteArray bytes = ToCp1252(line + kEol);
    // The line counts as written only when all bytes went out and the flush succeeded; the flush
    // runs even after a short write.
    const bool ok = file_.write(bytes) == bytes.size();
    return file_.flush() && ok;
}

void TrafficLog::OpenTrafficLog()
{
    const TDateTime now = clock_.now();
    const QString name = pathInDebugDir(QStringLiteral("KT3_") + FormatDateTime(QStringLiteral("yyyymmddhhnnss"), now) +
                                        QStringLiteral(".txt"));
    file_.setFileName(name);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Every further entry tries again with a new name; a folder that stays unusable is
        // reported once, not once per telegram.
        if (openFailure_.ShouldReport(debugDir()))
            messages_.ReportEvent(Format(UiText("Datei >>%s<< konnte nicht geöffnet werden!"), {name}), true);
        return;
    }
    // Clearing the failure lets a later failure in the same folder be reported again.
    openFailure_.Clear();
    open_ = true;
    fileName_ = name;
    messages_.ReportInfo(Format(UiText("Protokolldatei \"%s\" geöffnet"), {name}));
    const QString header[] = {
        kMakerLine,
        QStringLiteral(" "),
        Format(QStringLiteral("Protokollstart am %s"), {HeaderTime(now)}),
        QStringLiteral(" "),
        QStringLiteral("Sender \tZeit   \tDaten"),
        QString(74, QLatin1Char('-')),
    };
    for (const QString &line : header)
        writeLine(line);
}

void TrafficLog::CloseTrafficLog()
{
    // Closing a log that is not open writes nothing, so the destructor can call this
    // unconditionally.
    if (!open_)
        return;
    writeLine(Format(QStringLiteral("Ende Protokoll am %s"), {HeaderTime(clock_.now())}));
    file_.close();
    open_ = false;
}

bool TrafficLog::LogTraffic(const QString &source, const QString &data, bool alarm)
{
    // The alarm is reported before the open attempt, so it reaches the message log even when no
    // traffic log can be written.
    if (alarm)
        messages_.ReportEvent(data, true);
    // While the log is closed, every entry makes a new attempt to open it.
    if (!open_)
        OpenTrafficLog();
    if (!open_)
        return false;
    const QString stamp = FormatDateTime(QStringLiteral("hh:nn:ss:zzz"), clock_.now());
    return writeLine(source + QLatin1Char('\t') + stamp + QLatin1Char('\t') + EscapeLineEnds(data));
}

bool TrafficLog::appendToFile(const QString &fileName, const QString &line)
{
    // A name containing "/" is used as a path as it stands; a bare name goes into the debug
    // folder.
    const QString path = fileName.contains(QLatin1Char('/')) ? fileName : pathInDebugDir(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = ToCp1252(line + kEol);
    // the line counts as written only when it left the buffer (a full disk shows here)
    const bool written = file.write(bytes) == bytes.size();
    return file.flush() && written;
}

bool TrafficLog::AppendLogLine(const QString &fileName, const QString &text)
{
    return appendToFile(fileName, text);
}

bool TrafficLog::AppendStampedLine(const QString &fileName, const QString &text)
{
    // The stamp ends in two blanks before the ";" that separates it from the text.
    return appendToFile(fileName,
                        FormatDateTime(QStringLiteral("dd.mm.yyyy;hh:nn:ss,zzz  "), clock_.now()) + QLatin1Char(';') + text);
}

} // namespace kt350
