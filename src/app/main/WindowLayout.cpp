#include "app/main/WindowLayout.h"

#include <QWidget>

namespace kt350 {

void StoreWindowLayout(const QWidget &window, TClientPos &layout)
{
    layout.Maximized = window.isMaximized();
    if (layout.Maximized || window.isMinimized()) {
        const QRect normal = window.normalGeometry();
        if (normal.isValid()) {
            const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
            layout.WinPosTop = normal.top() - frameOffset.y();
            layout.WinPosLeft = normal.left() - frameOffset.x();
            layout.WinWidth = normal.width();
            layout.WinHeight = normal.height();
        }
        return;
    }
    layout.WinPosTop = window.pos().y();
    layout.WinPosLeft = window.pos().x();
    layout.WinWidth = window.width();
    layout.WinHeight = window.height();
}

} // namespace kt350
