#pragma once

#include <QIcon>

namespace kt350 {

// The program's icon (share/kt350.svg, built into the program), the one the desktop entry shows.
// Null where the platform cannot draw SVG; then windows keep the default icon.
QIcon ProgramIcon();

} // namespace kt350
