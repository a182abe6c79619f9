/*
 * Default layout by window id, and closing through the surrounding sub-window.
 */
#include "app/frame/ChildView.h"

#include "core/ParaBinding.h"
#include "world/ChildLogic.h"

#include <QMdiSubWindow>

namespace kt350 {

TClientPos ChildView::defaultLayout()
{
    return ClientDefaults()[static_cast<size_t>(logic().id())];
}

void ChildView::closeWindow()
{
    // Without an MDI sub-window as parent, the view closes itself.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace kt350
