#pragma once

#include "app/MainWindowFixture.h"
#include "app/data/StoredFilesWindow.h"
#include "support/RunUntil.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace kt350::testing {

// The program against a simulated KT350V2 on port SIM, with the stored-files window open.
class StoredFilesSimFixture : public MainWindowFixture {
protected:
    // The open child window whose view is a `View`, or null.
    template <typename View>
    View *view()
    {
        for (QMdiSubWindow *sub : window->mdiArea().subWindowList())
            if (auto *v = dynamic_cast<View *>(sub->widget()))
                return v;
        return nullptr;
    }

    // Starts the program online and opens the stored-files window; null unless its directory
    // came in (the window reads it when it opens online). `lossy`: the instrument drops and
    // corrupts some of its replies.
    StoredFilesWindow *openStoredFilesOnline(bool lossy = false)
    {
        sim::SimOptions o;
        o.kind = sim::DeviceKind::KT350V2;
        o.warmUpSeconds = 0;
        if (lossy) {
            o.dropFraction = 0.05;
            o.corruptFraction = 0.02;
            o.seed = 3;
        }
        start(o);
        if (!RunUntil([&] { return state().DeviceOnline && state().DeviceType == 1; }, 15000))
            return nullptr;
        window->OpenClient(WinStoredFiles);
        StoredFilesWindow *files = view<StoredFilesWindow>();
        if (!files)
            return nullptr;
        const StoredFilesLogic &logic = files->filesLogic();
        const QTreeWidget *list = files->panel().list();
        if (!RunUntil([&] { return logic.DirState == StoredFilesLogic::DirIdle && list->topLevelItemCount() > 0; }, 20000))
            return nullptr;
        return files;
    }
};

} // namespace kt350::testing
