#pragma once

#include "core/Para.h"

class QWidget;

namespace kt350 {

// Stores a top-level window's layout the way it is restored: the position of its frame
// (what move() takes) and the size of its client area (what resize() takes), so that a
// window neither wanders nor grows from one program run to the next. A maximised window
// keeps its normal layout.
void StoreWindowLayout(const QWidget &window, TClientPos &layout);

} // namespace kt350
