#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

// "--help" and "--version": texts printed instead of starting the program.
QString UsageText();
QString VersionText();
// The text to print for the first information switch among the arguments (without the program
// name); empty when there is none and the program is to start.
QString InformationRequested(const QStringList &arguments);

} // namespace kt350
