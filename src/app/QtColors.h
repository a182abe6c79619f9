#pragma once

#include "core/Color.h"

#include <QColor>
#include <QPalette>

namespace kt350 {

// A colour value as Qt colour; system colours map to the palette (button face, window, text).
QColor ToQColor(TColor c, const QPalette &palette = QPalette());

} // namespace kt350
