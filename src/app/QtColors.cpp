/*
 * Converts a colour value to a QColor: plain colours by their red, green and blue parts, system
 * colours from a palette.
 */
#include "app/QtColors.h"

#include <QApplication>

namespace kt350 {

QColor ToQColor(TColor c, const QPalette &palette)
{
    if (!IsSystemColor(c))
        return QColor(RedOf(c), GreenOf(c), BlueOf(c));
    // A palette with no roles set, such as the default QPalette(), falls back to the application's
    // palette.
    const QPalette &p = palette.resolveMask() ? palette : QApplication::palette();
    switch (c & 0xFF) {
    case 5:
        return p.color(QPalette::Base);       // window background
    case 8:
        return p.color(QPalette::WindowText); // window text
    case 15:
    default:
        return p.color(QPalette::Button);     // button face
    }
}

} // namespace kt350
