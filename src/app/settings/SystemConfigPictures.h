#pragma once

#include <QPixmap>

namespace kt350 {

// The pictures of the system configuration window, drawn in the program's look.

// The direction of an error-memory entry: 1 a fault came (red arrow pointing up), 0 it went
// (green arrow pointing down); other values have no picture (a null pixmap).
QPixmap ErrorDirectionPicture(int direction, int size = 16);

// The warning beside the baud rate: a yellow triangle with an exclamation mark.
QPixmap BaudWarningPicture(int size = 32);

} // namespace kt350
