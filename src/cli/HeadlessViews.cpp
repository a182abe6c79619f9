/*
 * Implements the non-trivial members of the command-line views: panel text lookup, the
 * stored-files list with at most one selection and 32 checkable fields, status texts passed to an
 * optional sink, the scripted answer to retry questions, and the closing of a frame.
 */
#include "cli/HeadlessViews.h"

#include "core/UiText.h"

namespace kt350 {

QString HeadlessStatusView::text(StatusPanel panel) const
{
    const auto it = panels.find(panel);
    // A panel never set gives an empty string.
    return it == panels.end() ? QString() : it->second.trimmed();
}

void HeadlessFilesView::resetList(bool shown)
{
    entries.clear();
    dateShown = shown;
    // Each reload clears the selection, so a command selects an entry only after the directory is
    // loaded.
    selected = -1;
}

std::vector<DirectoryEntry> HeadlessFilesView::selectedEntries() const
{
    // No selection or an index out of range gives an empty list; otherwise exactly the one
    // selected entry.
    if (selected < 0 || selected >= int(entries.size()))
        return {};
    return {entries[std::size_t(selected)]};
}

void HeadlessFilesView::setFieldChecked(int item, bool checked)
{
    // Items outside 0 to 31 are ignored when set and read as unchecked.
    if (item >= 0 && item < int(checked_.size()))
        checked_[std::size_t(item)] = checked;
}

bool HeadlessFilesView::isFieldChecked(int item) const
{
    return item >= 0 && item < int(checked_.size()) && checked_[std::size_t(item)];
}

void HeadlessFilesView::setStatusText(const QString &text, bool error)
{
    if (status)
        status(text, error);
}

RetryAnswer HeadlessFilesView::askRetry(const QString &)
{
    // the question of the window, answered as the command was told
    const bool again = retriesAsked < retries;
    ++retriesAsked;
    if (status && again)
        status(UiText("Das KT350 antwortet nicht - neue Anfrage %1 von %2").arg(retriesAsked).arg(retries), true);
    return again ? RetryAnswer::Retry : RetryAnswer::Abort;
}

void HeadlessFrame::closeFrame()
{
    // The logic is told first, then the window set learns the window is closed.
    logic_.Closing();
    windows_.Closed(logic_.id());
}

} // namespace kt350
