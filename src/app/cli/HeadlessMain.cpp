/*
 * Runs a command without a window: it builds a core Qt application, picks the settings folder,
 * registers the simulated port "SIM" with a port registry, routes output to stdout and stderr, and
 * hands all of this to RunCommandLine, whose result becomes the exit code.
 */
#include "app/cli/HeadlessMain.h"

#include "cli/CommandLine.h"
#include "core/Clock.h"
#include "core/UserFolders.h"
#include "link/QtSerialPort.h"
#include "sim/SimArguments.h"
#include "sim/SimulatedPort.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <unistd.h>

namespace kt350 {

int RunHeadless(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KT350"));
    // Drops the program path, so only the user's switches reach the command line.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // By default settings live in the working directory, with a trailing slash so file names can
    // be appended directly.
    QString settingsFolder = QDir::currentPath() + QLatin1Char('/');
    if (TakePerUserSwitch(arguments)) {
        QString error;
        // A failure is only reported; the command still runs.
        if (!EnterUserFolders(StandardUserFolders(), settingsFolder, &error))
            std::fprintf(stderr, "kt350: %s\n", qPrintable(error));
    }

    SystemClock clock;
    PortRegistry ports;
    SelectingSerialPort port(ports);
    // the in-process port "SIM" takes the switches of kt350-sim from KT350_SIM, as in the program
    sim::SimOptions simOptions;
    QString simError;
    // On a parse error the port is still registered, with default options.
    if (!sim::ParseSimSwitchText(qEnvironmentVariable("KT350_SIM"), simOptions, simError))
        std::fprintf(stderr, "kt350: KT350_SIM ignored (%s); port SIM uses its defaults\n", qPrintable(simError));
    sim::RegisterSimulatedPort(ports, simOptions);

    CliOutput output;
    output.out = [](const QString &text) {
        std::fputs(text.toLocal8Bit().constData(), stdout);
    };
    output.err = [](const QString &text) {
        std::fputs(text.toLocal8Bit().constData(), stderr);
        // Error text is flushed at once so it is not held back behind buffered output.
        std::fflush(stderr);
    };
    output.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
    const int code =
        RunCommandLine(arguments, port, clock, QCoreApplication::applicationFilePath(), settingsFolder, output);
    // Standard output is flushed before the exit code is handed back.
    std::fflush(stdout);
    return code;
}

} // namespace kt350
