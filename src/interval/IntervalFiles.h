#pragma once

#include "core/Clock.h"
#include "core/DeviceType.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kt350 {

struct TPara;
struct MeasuredValueReply;
class SysMessageLog;
class TrafficLog;

// Names and line layouts of the interval run's data file and log file.

// PMPath (or "." when empty) / PiFilename, with ".CSV" appended when the name has no ".".
QString IntervalDataFileName(const TPara &para);
// PDebugPath (or "." when empty) / PiFilename, with ".txt" appended when the name has no ".".
QString IntervalLogFileName(const TPara &para);

// "Start Intervallmessung KT350, Seriennr. <serial>": the first line of a run in both files.
QString IntervalStartText(const QString &serialNo);

// The two heading lines of a new data file for the device type: column names and units
// (KT350 and KT350V2); one empty line for any other type.
QStringList IntervalDataHeading(DeviceTypeId deviceType, bool fahrenheit);

// What a data line depends on besides the reply.
struct DataLineContext {
    DeviceTypeId deviceType = DeviceUnknown;
    bool climateModule = false;
    QChar decimalSeparator = QLatin1Char('.');
};

// The data line of one measured-value reply that arrived at `arrival`, or nothing when the
// reply gives none (not a TMV, no ion fields, missing climate fields on a KT350 with climate
// module, or a device type without data lines).
std::optional<QString> IntervalDataLine(const MeasuredValueReply &reply, const DataLineContext &context,
                                        TDateTime arrival);

// Writes the lines of one run's files. Every line is appended with one write and the file is
// closed again, so an interruption loses at most the line being written. A data or log line
// that cannot be written is reported as an alarm once; when writing works again that is
// reported once too, and the run goes on either way.
class IntervalFileWriter {
public:
    IntervalFileWriter(TrafficLog &traffic, SysMessageLog &messages);

    // The start line of the log file (time-stamped). False when the file cannot be written.
    bool OpenLog(const QString &fileName, const QString &startText);
    // The start line of the data file and, when the file did not exist before, its heading.
    bool OpenData(const QString &fileName, const QString &startText, const QStringList &heading);

    // One time-stamped event line of the log file.
    void AppendLog(const QString &fileName, const QString &text);
    // One data line.
    void AppendData(const QString &fileName, const QString &line);

    // Forgets earlier write failures (a new run starts with both files working).
    void Reset();

    bool logFailing() const { return logFailing_; }
    bool dataFailing() const { return dataFailing_; }

    static QString WriteFailedText(const QString &fileName);
    static QString WriteWorksAgainText(const QString &fileName);

private:
    void noteOutcome(bool ok, bool &failing, const QString &fileName);

    TrafficLog &traffic_;
    SysMessageLog &messages_;
    bool logFailing_ = false;
    bool dataFailing_ = false;
};

} // namespace kt350
