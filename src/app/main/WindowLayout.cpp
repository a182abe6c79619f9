#include "app/main/WindowLayout.h"

#include <QWidget>

namespace kt350 {

void StoreWindowLayout(const QWidget &window, TClientPos &layout)
{
    layout.Maximized = window.isMaximized();
    QRect client = window.geometry();
    if (layout.Maximized || window.isMinimized()) {
        client = window.normalGeometry();
        if (!client.isValid())
            return;
    }
    layout.WinPosTop = client.top();
    layout.WinPosLeft = client.left();
    layout.WinWidth = client.width();
    layout.WinHeight = client.height();
}

void RestoreWindowLayout(QWidget &window, const TClientPos &layout)
{
    // setGeometry is the client area on every platform; move() means the frame only once the
    // frame is known, which it is not before the window is first shown
    window.setGeometry(layout.WinPosLeft, layout.WinPosTop, layout.WinWidth, layout.WinHeight);
}

} // namespace kt350
