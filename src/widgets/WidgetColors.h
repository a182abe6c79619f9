#pragma once

#include "core/Color.h"

#include <QColor>
#include <QPalette>
#include <QString>

namespace kt350 {

// A TColor as Qt colour; system colours are taken from the palette.
QColor ToQColor(TColor c, const QPalette &palette);

// An unlit LED: each of red, green and blue ANDed with 96.
TColor DarkenedLed(TColor c, const QPalette &palette);

// Colour of a disabled LED or symbol, and of a disabled caption.
constexpr TColor DisabledLedColor = Rgb(150, 150, 150);
constexpr TColor DisabledCaptionColor = Rgb(128, 128, 128);

// Reads a colour name such as "clGreen" or "clBtnFace" (any letter case, blanks around
// ignored). Returns false for anything else.
bool ColorFromName(const QString &name, TColor &color);

} // namespace kt350
