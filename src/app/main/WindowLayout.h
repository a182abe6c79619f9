#pragma once

#include "core/Para.h"

class QWidget;

namespace kt350 {

// A top-level window's layout is stored and restored as its client area (the window without
// the frame that the window manager adds): position in screen coordinates and size. Both
// directions use the same geometry, so a window neither wanders nor grows from one program
// run to the next, whatever frame the window manager draws and whether or not it knows that
// frame yet when the window is placed. A maximised window keeps its normal layout.
void StoreWindowLayout(const QWidget &window, TClientPos &layout);
// Places the window's client area at the stored position and size (checked by the caller).
void RestoreWindowLayout(QWidget &window, const TClientPos &layout);

} // namespace kt350
