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

} // namespace kt350::sim
