#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

// A command of the program without a window: what to do, on which port, where to.
struct CliRequest {
    enum class Command { Status, Files, Download, DecodeTraffic };
    Command command = Command::Status;
    QString port;          // empty: SerialPort of the settings file
    bool json = false;     // status and files: machine-readable output
    QString target;        // download: number in the directory or file name; decode-traffic: log file
    QString out;           // download: file to write (.txt, .csv or .xlsx)
    int retries = 2;       // download: new requests after the instrument stayed silent
};

// Exit codes of the commands.
enum CliExit : int {
    CliOk = 0,
    CliUsage = 1,       // wrong arguments, unreadable file
    CliNoDevice = 2,    // port not opened (held by another program, missing) or no answer
    CliIncomplete = 3,  // download not complete: nothing written under the final name
    CliWriteFailed = 4, // the file could not be written
};

// Whether the arguments (without the program name) ask for a command without a window: the
// first argument that is not "-c FILE", "-cFILE" or "--per-user" names one.
bool IsCliCommand(const QStringList &arguments);
// Reads the command and its options; false with `error` (in the program language) when they
// do not make sense.
bool ParseCliArguments(const QStringList &arguments, CliRequest &request, QString &error);

} // namespace kt350
