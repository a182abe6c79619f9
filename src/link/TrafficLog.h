#pragma once

#include "core/Clock.h"
#include "link/RepeatedFailure.h"

#include <QFile>
#include <QString>

namespace kt350 {

struct TPara;
class SysMessageLog;

// The log of all telegram traffic for diagnosis, in PDebugPath, plus two routines that append
// single lines to other text files there. Files are code page 1252 with CR LF line ends.
class TrafficLog {
public:
    static const QString kMakerLine;

    TrafficLog(TPara &para, const Clock &clock, SysMessageLog &messages);
    ~TrafficLog();
    TrafficLog(const TrafficLog &) = delete;
    TrafficLog &operator=(const TrafficLog &) = delete;

    // Writes one entry "source TAB hh:nn:ss:zzz TAB data"; opens the log first when needed.
    // With alarm, data is also reported as an alarm. False when the log is not open or the
    // line could not be written (the log stays open; the caller just goes on).
    bool LogTraffic(const QString &source, const QString &data, bool alarm = false);
    void OpenTrafficLog();
    void CloseTrafficLog();

    bool AppendLogLine(const QString &fileName, const QString &text);
    bool AppendStampedLine(const QString &fileName, const QString &text);

    bool isOpen() const { return open_; }
    const QString &fileName() const { return fileName_; }

    // "09.12.2026  um  14:03:07 Uhr"
    static QString HeaderTime(TDateTime t);

private:
    QString debugDir();
    QString pathInDebugDir(const QString &fileName);
    bool writeLine(const QString &line);
    bool appendToFile(const QString &fileName, const QString &line);

    TPara &para_;
    const Clock &clock_;
    SysMessageLog &messages_;
    bool open_ = false;
    RepeatedFailure openFailure_; // keyed by the folder
    QFile file_;
    QString fileName_;
};

} // namespace kt350
