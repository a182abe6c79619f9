#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

// The traffic log ("Sender<TAB>Zeit<TAB>Daten" lines) with every telegram explained: each line
// as logged, and below a telegram of a known command its meaning, its named fields and, for a
// reply, the request it answers. Telegrams of unknown commands, the log's own lines and
// anything else stay as they are.
class TrafficDecoder {
public:
    // The output lines of one log line.
    QStringList Decode(const QString &logLine);

private:
    QString lastRequest_; // body of the last request sent
};

// The whole log, as read from its file (Windows-1252).
QStringList DecodeTrafficLog(const QByteArray &fileBytes);

} // namespace kt350
