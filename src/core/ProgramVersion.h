#pragma once

#include <QString>

namespace kt350 {

// Replaces s by the program's version "major.minor.release.build" when s is empty after
// trimming or names the running program; false (s unchanged) for any other file, since
// only the program itself carries a version here.
bool GetFileVersion(QString &s);

} // namespace kt350
