/*
 * Drives the stored-files window logic over a HeadlessFilesView. The constructor registers the
 * logic with the session and passes only error status texts to standard error, LoadDirectory opens
 * the window and runs the event loop until the directory is read, and Find maps a command-line
 * target to a list index. The destructor closes every window of the session.
 */
#include "cli/StoredFilesRun.h"

#include "cli/HeadlessSession.h"
#include "core/UiText.h"

namespace kt350 {

StoredFilesRun::StoredFilesRun(HeadlessSession &session, const CliOutput &output, int retries)
    : logic(session.world(), view), session_(session), output_(output)
{
    view.retries = retries;
    // Non-error status texts are dropped; the last error text decides whether a load succeeded.
    view.status = [this](const QString &text, bool error) {
        if (!error)
            return;
        lastError_ = text;
        output_.message(text);
    };
    session_.Register(logic);
}

StoredFilesRun::~StoredFilesRun()
{
    session_.CloseWindows();
}

bool StoredFilesRun::LoadDirectory()
{
    lastError_.clear();
    // Opening must leave the logic in DirLoading; otherwise no directory read started.
    if (!session_.Open(WinStoredFiles) || logic.DirState != StoredFilesLogic::DirLoading) {
        output_.message(UiText("Messwertverzeichnis konnte nicht gelesen werden!"));
        return false;
    }
    // No time limit: the wait ends only when the logic reaches DirIdle, retries and aborts being
    // decided by the view's askRetry.
    session_.RunUntil([this] { return logic.DirState == StoredFilesLogic::DirIdle; });
    // Success only when no error text arrived during this load.
    return lastError_.isEmpty();
}

int StoredFilesRun::Find(const QString &target) const
{
    if (target.compare(QLatin1String("last"), Qt::CaseInsensitive) == 0)
        return int(view.entries.size()) - 1;
    bool isNumber = false;
    // A number out of range gives -1 without trying it as a name; e.g. "0" or "6" with 5 entries
    // gives -1.
    const int number = target.toInt(&isNumber);
    if (isNumber)
        return number >= 1 && number <= int(view.entries.size()) ? number - 1 : -1;
    for (std::size_t i = 0; i < view.entries.size(); ++i)
        if (view.entries[i].name.trimmed().compare(target.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace kt350
