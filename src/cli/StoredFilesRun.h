#pragma once

#include "cli/CliOutput.h"
#include "cli/HeadlessViews.h"
#include "data/StoredFilesLogic.h"

namespace kt350 {

class HeadlessSession;

// The stored-files window of the command line: its logic over a view that keeps the directory.
// Its error texts go to standard error as they come. Made after the export windows' logic,
// so that it closes them while they still exist.
class StoredFilesRun {
public:
    StoredFilesRun(HeadlessSession &session, const CliOutput &output, int retries = 0);
    // Closes the session's windows: the export windows opened beside it too.
    ~StoredFilesRun();
    StoredFilesRun(const StoredFilesRun &) = delete;
    StoredFilesRun &operator=(const StoredFilesRun &) = delete;

    // Opens the window (which reads the directory when the instrument is online) and waits for
    // the end of the directory. False when it could not be read (said on standard error).
    bool LoadDirectory();
    // The directory entry that `target` names: its number in the list (from 1) or its file
    // name (any letter case), or "last" for the last one; -1 when none.
    int Find(const QString &target) const;

    HeadlessFilesView view;
    StoredFilesLogic logic;

private:
    HeadlessSession &session_;
    const CliOutput &output_;
    QString lastError_;
};

} // namespace kt350
