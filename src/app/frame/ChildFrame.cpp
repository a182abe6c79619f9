/*
 * Wraps a ChildView in an MDI sub-window that places itself from the saved TClientPos the first
 * time it is shown and writes its geometry back into that TClientPos when it closes. The frame
 * takes the view's title, icon and object name, and follows later title changes. On a close it
 * tells the view's logic first, then lets the view refuse; only an accepted close stores the
 * layout and reports the logic's id to ClientWindows.
 */
#include "app/frame/ChildFrame.h"

#include "app/frame/ChildView.h"
#include "core/Para.h"
#include "core/WindowPlacement.h"
#include "world/ChildLogic.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QScreen>

namespace kt350 {

ChildFrame::ChildFrame(ChildView *view, TClientPos &layout, ClientWindows &clients, QWidget *parent)
    : QMdiSubWindow(parent), view_(view), layout_(layout), clients_(clients)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view_);
    setWindowTitle(view_->windowTitle());
    setWindowIcon(view_->windowIcon());
    connect(view_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    setObjectName(view_->objectName() + QStringLiteral("Frame"));
}

ChildLogic &ChildFrame::logic()
{
    return view_->logic();
}

void ChildFrame::restoreLayout()
{
    const QScreen *scr = screen() ? screen() : QApplication::primaryScreen();
    // Without any screen the layout is checked against an assumed 1920 by 1080 area.
    const QSize size = scr ? scr->availableGeometry().size() : QSize(1920, 1080);
    const TClientPos p = CheckedChildLayout(layout_, view_->defaultLayout(), size.width(), size.height());
    move(p.WinPosLeft, p.WinPosTop);
    resize(p.WinWidth, p.WinHeight);
    if (layout_.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void ChildFrame::showFrame()
{
    // The saved layout is applied only on the first showFrame, so later calls keep wherever the
    // operator has moved the window.
    if (!placed_) {
        placed_ = true;
        restoreLayout();
    }
    show();
}

void ChildFrame::showNormalFrame()
{
    showNormal();
}

void ChildFrame::raiseFrame()
{
    raise();
    if (QMdiArea *area = mdiArea())
        area->setActiveSubWindow(this);
}

bool ChildFrame::isMinimizedFrame() const
{
    return isMinimized();
}

void ChildFrame::closeFrame()
{
    close();
}

void ChildFrame::closeEvent(QCloseEvent *event)
{
    // A close event after a completed close passes straight to the base class, so Closing, the
    // layout save and the report to ClientWindows each run once.
    if (closed_) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    view_->logic().Closing();
    QMdiSubWindow::closeEvent(event); // asks the view; a view may refuse and stay open
    if (!event->isAccepted())
        return;
    closed_ = true;
    // A maximized or minimized window saves its normal geometry, so the next restoreLayout gets
    // the last normal size and reapplies the saved maximized flag on top of it.
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    layout_.WinPosTop = normal.top();
    layout_.WinPosLeft = normal.left();
    layout_.WinWidth = normal.width();
    layout_.WinHeight = normal.height();
    layout_.Maximized = isMaximized();
    clients_.Closed(view_->logic().id());
}

} // namespace kt350
