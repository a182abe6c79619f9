#pragma once

#include "core/Clock.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kt350 {

struct ProgramState;
struct TPara;
class SysMessageLog;
class TrafficLog;

// What a program start finds of an interval run in the settings file. A run that was active
// when the program last ended (or crashed) goes on; the time the program was away is recorded
// in its log.

// The labels of the parts of an active stored run that cannot be used (as the interval window
// names them, e.g. "Start", "Phasenzeiten", "Dateiname"); empty when the run can go on.
QStringList UnusableStoredRunParts(const TPara &para);
// The alarm that says why a stored run does not go on.
QString StoredRunRefusedText(const QStringList &parts);

// The moment of the last stamped line of the run's log file or data file, whichever is later;
// nothing when neither has one.
std::optional<TDateTime> LastRunLineTime(const TPara &para);
// The log line of an interruption from `from` (unknown: nothing) to `to`.
QString InterruptionText(std::optional<TDateTime> from, TDateTime to);

// At program start, once the settings are read: an active stored run that cannot be used is
// made inactive and one alarm says why; one that can go on gets the interruption in its log.
void ResumeStoredRun(ProgramState &state, const Clock &clock, SysMessageLog &messages, TrafficLog &traffic);

} // namespace kt350
