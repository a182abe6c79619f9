#pragma once

#include "world/ClientWindows.h"

#include <QMdiSubWindow>

namespace kt350 {

class ChildView;
struct TClientPos;

// The MDI sub-window around one child window's view: the lifecycle's handle of an open window.
// It restores the layout from ProgPara.Client[id] when shown, and on close stores it back,
// tells the logic and the lifecycle, and is deleted together with its view and logic.
class ChildFrame final : public QMdiSubWindow, public ClientFrame {
    Q_OBJECT
public:
    ChildFrame(ChildView *view, TClientPos &layout, ClientWindows &clients, QWidget *parent = nullptr);

    ChildLogic &logic() override;
    void showFrame() override;
    void showNormalFrame() override;
    void raiseFrame() override;
    bool isMinimizedFrame() const override;
    void closeFrame() override;


protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void restoreLayout();

    ChildView *view_;
    TClientPos &layout_;
    ClientWindows &clients_;
    bool placed_ = false;
    bool closed_ = false;
};

} // namespace kt350
