/*
 * Runs one window-less command from start to end. It parses the arguments, picks and loads the
 * settings file into a HeadlessSession, and applies the language the settings name. It then
 * dispatches to the command. A parse or settings error is printed and ends with CliUsage before
 * any command runs.
 */
#include "cli/CommandLine.h"

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/HeadlessSession.h"
#include "core/LanguageModule.h"
#include "core/ProgramSettings.h"
#include "core/UiText.h"

#include <QDir>

namespace kt350 {

int RunCommandLine(const QStringList &arguments, SerialPort &port, const Clock &clock, const QString &programPath,
                   const QString &settingsFolder, const CliOutput &output)
{
    CliRequest request;
    QString error;
    if (!ParseCliArguments(arguments, request, error)) {
        output.message(error);
        // The hint follows the parse error on standard error.
        output.message(UiText("kt350 --help zeigt die Befehle"));
        return CliUsage;
    }
    // the settings file as the program finds it: "-c FILE" when it exists, else KT350.INI here
    QString settingsFile = SettingsFileFromArguments(arguments);
    // Example: without -c and with an empty settingsFolder, this gives KT350.INI in the working
    // directory.
    if (settingsFile.isEmpty())
        settingsFile = QDir(settingsFolder.isEmpty() ? QDir::currentPath() : settingsFolder).filePath(QStringLiteral("KT350.INI"));
    const QString notice = SettingsFileNotice(arguments, settingsFile);
    // A notice about the chosen settings file is printed but does not stop the run.
    if (!notice.isEmpty())
        output.message(notice);

    HeadlessSession session(port, clock);
    if (!session.LoadSettings(settingsFile, request.port, error)) {
        output.message(error);
        return CliUsage;
    }
    LanguageModule language(programPath);
    // Texts are reloaded only when ApplyLanguage reports true.
    if (language.ApplyLanguage(session.state().ProgPara.PLanguage))
        session.ReloadTexts();

    switch (request.command) {
    case CliRequest::Command::Status:
        return RunStatusCommand(session, request, output);
    case CliRequest::Command::Files:
        return RunFilesCommand(session, request, output);
    case CliRequest::Command::Download:
        return RunDownloadCommand(session, request, output);
    case CliRequest::Command::DecodeTraffic:
        // decode-traffic reads a log file and takes no session, though the settings were still
        // loaded above.
        return RunDecodeTrafficCommand(request, output);
    }
    // Reached only when the command holds a value outside the enum.
    return CliUsage;
}

} // namespace kt350
