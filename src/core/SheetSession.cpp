/*
 * Holds the temporary folder of a spreadsheet export and the export's state between windows. The
 * folder's name carries this process's id, so RemoveStaleSheetFolders can later delete the folders
 * of processes that no longer run. makeFolder creates the folder on demand. release resets the
 * session. The destructor keeps the folder on disk once an export has started.
 */
#include "core/SheetSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <limits>

#include <sys/types.h>

namespace kt350 {

const char kSheetFolderPrefix[] = "kt350-sheet-";

namespace {

// Whether a process of that id exists (one of another user counts as existing).
bool ProcessRuns(qint64 pid)
{
    // A pid of 0 or below would address a process group rather than one process, and a value
    // outside pid_t would be cut down to another pid.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 only tests for the process. EPERM means it exists under another user, so only ESRCH
    // counts as gone.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

SheetSession::SheetSession() = default;

SheetSession::~SheetSession()
{
    // A workbook still open stays for the desktop's program that shows it; the next start
    // removes it.
    spool.close();
    if (folder_ && started)
        folder_->setAutoRemove(false);
}

bool SheetSession::makeFolder()
{
    if (folder_ && folder_->isValid())
        return true;
    // QTemporaryDir fills XXXXXX with random characters; pid 4711 gives for example
    // kt350-sheet-4711-a1B2c3 in the temp folder.
    folder_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(
        QString::fromLatin1(kSheetFolderPrefix) + QString::number(QCoreApplication::applicationPid()) +
        QStringLiteral("-XXXXXX")));
    if (!folder_->isValid()) {
        // Dropped so that folder() returns empty and the next call tries again.
        folder_.reset();
        return false;
    }
    return true;
}

QString SheetSession::folder() const
{
    return folder_ ? folder_->path() : QString();
}

void SheetSession::release()
{
    spool.close();
    // Destroying the QTemporaryDir removes the folder, because auto-remove is still on here.
    folder_.reset();
    spoolFailed = false;
    started = false;
    saved = false;
    captions.clear();
    chartTitle.clear();
    rowsWritten = 0;
    workbookFile.clear();
    incomplete.clear();
}

int RemoveStaleSheetFolders(const QString &root)
{
    int removed = 0;
    const QString prefix = QString::fromLatin1(kSheetFolderPrefix);
    const QStringList names =
        QDir(root).entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : names) {
        // kt350-sheet-<pid>-XXXXXX
        bool ok = false;
        // For "kt350-sheet-4711-a1B2c3", mid gives "4711-a1B2c3" and the first section gives 4711.
        // A name whose first section is no number is skipped.
        const qint64 pid = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (!ok || ProcessRuns(pid))
            continue;
        if (QDir(QDir(root).filePath(name)).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace kt350
