#include "core/StatusLineModel.h"

#include <utility>

namespace kt350 {

StatusLineModel::StatusLineModel(Render render, LogWriter log) : render_(std::move(render)), log_(std::move(log)) {}

void StatusLineModel::Show(const QString &text, bool error)
{
    text_ = text;
    error_ = error;
    if (render_)
        render_(text, error);
    if (log_ && !text.isEmpty())
        log_(text, error ? colors::Red : colors::Black, !error);
}

void StatusLineModel::Clear()
{
    Show(QString(), false);
}

} // namespace kt350
