#pragma once

#include "core/Para.h"

#include <QWidget>

namespace kt350 {

class ChildLogic;
class ProgramWorld;
class WidgetTimer;

// What a child window's view gets when it is made: the world (state, orders, logs, clock)
// and the controls' shared timer.
struct ChildContext {
    ProgramWorld &world;
    WidgetTimer *widgetTimer = nullptr;
};

// The widget of one child window. It builds the controls, forwards the operator's events to
// its logic and renders what the logic decides. The main window puts it into an MDI
// sub-window; the view's window title is the sub-window's caption.
class ChildView : public QWidget {
    Q_OBJECT
public:
    explicit ChildView(QWidget *parent = nullptr) : QWidget(parent) {}
    ~ChildView() override = default;

    virtual ChildLogic &logic() = 0;
    // Layout used when ProgPara.Client[id] holds none that fits on the screen.
    virtual TClientPos defaultLayout();

    // Asks the sub-window around the view to close (as the operator's close does).
    void closeWindow();
};

} // namespace kt350
