// kt350 decode-traffic: the traffic log with every telegram explained.
#include "cli/CliCommands.h"

#include "cli/TrafficDecoder.h"
#include "core/UiText.h"

#include <QFile>

namespace kt350 {

// Reads the whole log at once and prints each decoded line to standard output. A file that cannot
// be opened is reported with Qt's error text and ends with CliUsage.
int RunDecodeTrafficCommand(const CliRequest &request, const CliOutput &output)
{
    QFile file(request.target);
    if (!file.open(QIODevice::ReadOnly)) {
        output.message(UiText("Protokolldatei %1 konnte nicht gelesen werden: %2").arg(request.target, file.errorString()));
        return CliUsage;
    }
    for (const QString &line : DecodeTrafficLog(file.readAll()))
        output.line(line);
    return CliOk;
}

} // namespace kt350
