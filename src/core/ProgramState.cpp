/*
 * Sets up the shared state: default status, fault and range tables, ProgDir with a trailing
 * separator, and the version text.
 */
#include "core/ProgramState.h"

#include "core/StatusTables.h"

#include <QDir>

namespace kt350 {

ProgramState::ProgramState()
    : StateTable(DefaultStateTable())
    , FaultTable(DefaultFaultTable())
    , RangeTable(DefaultRangeTable())
{
    ProgDir = QDir::currentPath() + QLatin1Char('/');
    ProgVersion = QStringLiteral(KT350_VERSION_STRING);
}

} // namespace kt350
