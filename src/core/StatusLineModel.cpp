/*
 * Keeps the last shown text and its error flag. Each change goes to the render callback, and each
 * non-empty text also goes to the log writer.
 */
#include "core/StatusLineModel.h"

#include <utility>

namespace kt350 {

StatusLineModel::StatusLineModel(Render render, LogWriter log) : render_(std::move(render)), log_(std::move(log)) {}

// Plain texts are logged quietly; errors are logged with quiet false, which pops up the message
// window.
void StatusLineModel::Show(const QString &text, bool error) { show(text, error, !error); }

void StatusLineModel::ShowQuietError(const QString &text) { show(text, true, true); }

void StatusLineModel::show(const QString &text, bool error, bool quiet)
{
    text_ = text;
    error_ = error;
    if (render_)
        render_(text, error);
    if (log_ && !text.isEmpty())
        log_(text, error ? colors::Red : colors::Black, quiet);
}

void StatusLineModel::Clear()
{
    Show(QString(), false);
}

} // namespace kt350
