/*
 * Feeds the export window's progress bar and relays its cancel. ExpStart resets the count,
 * CountRecord advances it, and Tick passes the rounded percentage to the view only when it
 * changed. The stored-files window is looked up through the world's window set on each call, so
 * when it isn't found cancel does nothing and sourceReading is false.
 */
#include "data/ExportWindowLogic.h"

#include "data/ExportSource.h"
#include "world/ProgramWorld.h"

#include <algorithm>
#include <cmath>

namespace kt350 {

ExportWindowLogic::ExportWindowLogic(ProgramWorld &world, WindowId id, ExportView &view) : ChildLogic(world, id), view_(view) {}

void ExportWindowLogic::ExpStart(int anz, const QString &sDat)
{
    expected_ = anz;
    counted_ = 0;
    proposedName_ = sDat;
    incomplete_.clear();
    shownProgress_ = 0;
    view_.setProgressVisible(true);
    view_.setProgress(0);
}

int ExportWindowLogic::progress() const
{
    if (expected_ <= 0)
        return 100;
    // Example: 1 of 3 records gives round(33.3) = 33; counts beyond the announced number clamp to
    // 100.
    return std::clamp(int(std::lround(100.0 * counted_ / expected_)), 0, 100);
}

void ExportWindowLogic::CancelClicked()
{
    if (ExportSource *source = world().windows.find<ExportSource>(WinStoredFiles))
        source->RequestAbort();
}

bool ExportWindowLogic::sourceReading() const
{
    const ExportSource *source = world().windows.find<ExportSource>(WinStoredFiles);
    return source && source->ReadRunning();
}

bool ExportWindowLogic::NeedsTick() const
{
    return progress() != shownProgress_;
}

void ExportWindowLogic::Tick()
{
    if (const int p = progress(); p != shownProgress_) {
        shownProgress_ = p;
        view_.setProgress(p);
    }
}

} // namespace kt350
