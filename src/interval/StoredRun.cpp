/*
 * Decides at program start whether an interval run stored as active can go on, and records the
 * time the program was away. UnusableStoredRunParts collects one window label for each failing
 * check: the planned start, stop and interval texts (CheckPlan), the stored phase moments and
 * spans, the phase number and the three file names. ResumeStoredRun acts on that list. A non-empty
 * list turns the run off, sets its phase back to PhaseStarted and raises one alarm. Otherwise the
 * later of the last stamps in the log and data files, together with the clock's now, forms the
 * interruption line appended to the log.
 */
#include "interval/StoredRun.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/ProgramState.h"
#include "interval/IntervalFiles.h"
#include "interval/IntervalScheduler.h"
#include "interval/IntervalTimes.h"
#include "link/SysMessageLog.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kt350 {

namespace {

// The last day a moment of the run may fall on: 31.12.9999.
constexpr TDateTime kLastDay = 2958465;
// How much of a file's end is searched for its last stamped line.
constexpr qint64 kTailBytes = 64 * 1024;

// A moment must be a finite, positive day number before the end of kLastDay; 0, NaN and infinity
// fail.
bool UsableMoment(TDateTime t)
{
    return std::isfinite(t) && t > 0 && t < kLastDay + 1;
}

// A span may be negative; only its size is bounded, so it stays below the span of the whole usable
// range.
bool UsableSpan(TDateTime t)
{
    return std::isfinite(t) && std::fabs(t) < kLastDay;
}

// The run's own checks at its start, on the stored texts.
void CheckPlan(const TPara &p, QStringList &parts)
{
    if (!ParseRunDate(p.PiStartDate) || !ParseRunTime(p.PiStartTime))
        parts << UiText("Start");
    if (!ParseRunDate(p.PiStopDate) || !ParseRunTime(p.PiStopTime))
        parts << UiText("Stop");
    const auto measure = ParseRunTime(p.PiMeasureInterval);
    const auto standBy = ParseRunTime(p.PiStandByInterval);
    const auto data = ParseRunTime(p.PiDataInterval);
    // a data interval not shorter than the measuring phase is refused at the start
    if (!measure || (data && *data >= *measure))
        parts << UiText("Messintervall");
    // With zero adjust on, the stand-by interval must last at least PiZeroBeforeMeasure seconds; a
    // stand-by of 00:00:20 with 30 seconds before measuring is refused.
    if (!standBy || (p.PiZeroAdjust && *standBy < p.PiZeroBeforeMeasure * kSecond))
        parts << UiText("Standby-Intervall");
    if (!data)
        parts << UiText("Speicherintervall");
}

// "dd.mm.yyyy;hh:nn:ss,zzz" of a log line or "dd.mm.yy;hh:nn:ss;" of a data line.
std::optional<TDateTime> LineStamp(const QString &line)
{
    static const QRegularExpression stamp(
        QStringLiteral("^(\\d\\d\\.\\d\\d\\.(?:\\d{4}|\\d\\d));(\\d\\d:\\d\\d:\\d\\d)(?:,(\\d{3}))?[ ;]"));
    const auto m = stamp.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    const auto date = ParseRunDate(m.captured(1));
    const auto time = ParseRunTime(m.captured(2));
    if (!date || !time)
        return std::nullopt;
    // A data line has no millisecond group, and toInt of the empty capture gives 0, so
    // "01.02.24;10:00:00;" yields the moment at the whole second.
    return *date + *time + m.captured(3).toInt() * kMillisecond;
}

// Where the run's lines are appended: a name without a folder lies in the debug folder.
QString WrittenPath(const TPara &para, const QString &fileName)
{
    if (fileName.contains(QLatin1Char('/')))
        return fileName;
    const QString dir = para.PDebugPath.isEmpty() ? QStringLiteral(".") : para.PDebugPath;
    return dir.endsWith(QLatin1Char('/')) ? dir + fileName : dir + QLatin1Char('/') + fileName;
}

std::optional<TDateTime> LastStampIn(const TPara &para, const QString &fileName)
{
    if (fileName.isEmpty())
        return std::nullopt;
    QFile file(WrittenPath(para, fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the last kTailBytes are read, so the first line after the seek may be a fragment; it is
    // searched last.
    if (file.size() > kTailBytes)
        file.seek(file.size() - kTailBytes);
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Lines are tried from the end, so the latest stamped line wins; the empty piece after a final
    // line end simply fails to match.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (const auto t = LineStamp(QString::fromLatin1(it->trimmed())))
            return t;
    return std::nullopt;
}

QString StampText(TDateTime t)
{
    return RunDateText(t) + QLatin1Char(' ') + RunTimeText(t);
}

} // namespace

QStringList UnusableStoredRunParts(const TPara &p)
{
    QStringList parts;
    CheckPlan(p, parts);
    bool timesUsable = UsableMoment(p.PitStartMeasure) && UsableMoment(p.PitStartStandBy) && UsableMoment(p.PitNextData) &&
                       UsableSpan(p.PitMeasureTime) && UsableSpan(p.PitStandByTime) && UsableSpan(p.PitStartZeroAdjust);
    // PitStartZeroAdjust is already checked as a span above; only with zero adjust on must it also
    // be a usable moment.
    if (p.PiZeroAdjust)
        timesUsable = timesUsable && UsableMoment(p.PitStartZeroAdjust);
    if (!timesUsable)
        parts << UiText("Phasenzeiten");
    const int phase = p.PiSollStatus;
    // Only the four run phases are accepted; any other stored number is refused.
    if (phase != PhaseStarted && phase != PhaseStandBy && phase != PhaseMeasuring && phase != PhaseZeroAdjust)
        parts << UiText("Phase");
    if (p.PiFilename.trimmed().isEmpty() || p.PiLogdat.trimmed().isEmpty() || p.PiMessdat.trimmed().isEmpty())
        parts << UiText("Dateiname");
    return parts;
}

QString StoredRunRefusedText(const QStringList &parts)
{
    return Format(UiText("Gespeicherte Intervallmessung wird nicht fortgesetzt, unbrauchbare Angaben: %s"),
                  {parts.join(QStringLiteral(", "))});
}

std::optional<TDateTime> LastRunLineTime(const TPara &para)
{
    const auto log = LastStampIn(para, para.PiLogdat);
    const auto data = LastStampIn(para, para.PiMessdat);
    // With both stamps the later one counts, with one stamp that one, and with none the result is
    // nothing.
    if (log && data)
        return std::max(*log, *data);
    return log ? log : data;
}

QString InterruptionText(std::optional<TDateTime> from, TDateTime to)
{
    if (!from)
        return Format(QStringLiteral("Unterbrechung bis %s"), {StampText(to)});
    return Format(QStringLiteral("Unterbrechung vom %s bis %s"), {StampText(*from), StampText(to)});
}

void ResumeStoredRun(ProgramState &state, const Clock &clock, SysMessageLog &messages, TrafficLog &traffic)
{
    TPara &p = state.ProgPara;
    if (!p.PiOnOff)
        return;
    const QStringList unusable = UnusableStoredRunParts(p);
    if (!unusable.isEmpty()) {
        // When the run is refused it is turned off in ProgPara and its phase is reset, and no
        // interruption line is written to its log.
        p.PiOnOff = false;
        p.PiSollStatus = PhaseStarted;
        messages.ReportEvent(StoredRunRefusedText(unusable), true);
        return;
    }
    IntervalFileWriter files(traffic, messages);
    // The line is written even when neither file had a stamp; it then names only the end of the
    // interruption.
    files.AppendLog(p.PiLogdat, InterruptionText(LastRunLineTime(p), clock.now()));
}

} // namespace kt350
