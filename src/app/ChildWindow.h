#pragma once

#include <QString>

class QWidget;

namespace kt350 {

// What the main window does with each child window: its 30 ms tick, the online switch, the
// reloading of its texts, and closing it at shutdown. A window registers under its window id.
class ChildWindow {
public:
    virtual ~ChildWindow() = default;
    virtual QWidget *widget() = 0;
    virtual void Tick(int /*elapsedMs*/) {}
    virtual void SetOnOffLine(bool /*online*/) {}
    virtual void InitFormVC() {}
};

// The fixed orders in which the main window visits its child windows.
inline constexpr int kTickOrder[] = {3, 6, 4, 7, 9, 5, 10, 11, 12};
inline constexpr int kOnOffLineOrder[] = {3, 6, 4, 9, 8, 5, 10, 7, 11, 12};
inline constexpr int kReopenOrder[] = {3, 4, 5, 12};

} // namespace kt350
