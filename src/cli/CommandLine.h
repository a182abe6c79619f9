#pragma once

#include "cli/CliOutput.h"

#include <QStringList>

namespace kt350 {

class Clock;
class SerialPort;

// Runs the command that the arguments (without the program name) name, over `port` (whose
// registry knows "SIM") and `clock`, in the language of the settings file; `programPath`
// finds the language modules. Without "-c" the settings file is KT350.INI in `settingsFolder`
// (empty: the working directory). Needs a QCoreApplication. Returns the exit code (CliExit).
int RunCommandLine(const QStringList &arguments, SerialPort &port, const Clock &clock, const QString &programPath,
                   const QString &settingsFolder, const CliOutput &output);

} // namespace kt350
