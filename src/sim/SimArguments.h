#pragma once

#include "sim/SimOptions.h"

#include <QString>
#include <QStringList>

namespace kt350::sim {

// The command line of kt350-sim, beyond the instrument options.
struct SimCommandLine {
    SimOptions options;
    QString linkPath; // symbolic link to the terminal device, when asked for
    bool help = false;
};

// Reads the switches (args without the program name); false with a text for an unknown
// switch or a bad value.
bool ParseSimArguments(const QStringList &args, SimCommandLine &out, QString &error);

// The usage text listing every switch.
QString SimUsageText();

// One switch the parser knows: its name and, for a switch that takes one, the value's
// placeholder (empty for a flag).
struct SimSwitchInfo {
    QString name;
    QString value;
};
// Every switch, in the order of the usage text.
QList<SimSwitchInfo> SimSwitches();

// The instrument options from one line of switches, as the operator program reads them
// from its environment for the in-process port: the same switches as kt350-sim, separated
// by blanks (double quotes group a value with blanks). --link and --help have no meaning there
// and are refused. On failure `out` is left unchanged and `error` tells why; an empty or
// blank text is valid and changes nothing.
bool ParseSimSwitchText(const QString &text, SimOptions &out, QString &error);

} // namespace kt350::sim
