#pragma once

#include <QByteArray>
#include <QString>

namespace kt350 {

// How the whole content of a file is written.
enum class FileWriteWay {
    // Into a new file beside it that gets the old file's owner, group and mode, is synced and
    // then takes the old file's place: the file holds either the old or the new content.
    Replace,
    // Into the existing file itself (its owner, group and mode stay), then synced: for a file
    // the user may write in a folder that takes no new files. Room for a longer content is
    // taken before the first byte is overwritten, so a full disk leaves the old content.
    InPlace,
};

// Writes `bytes` as the whole content of the file at `path` (a symbolic link is followed):
// by replacing it where its folder takes the new file and that file can get the old one's
// owner and group, otherwise, for an existing file the user may write, in place. 0 on
// success, else the system error number (errno) of the step that failed.
int WriteWholeFile(const QString &path, const QByteArray &bytes);

// The same in the given way. Replace creates a file that does not exist yet; InPlace writes
// an existing file only.
int WriteWholeFile(const QString &path, const QByteArray &bytes, FileWriteWay way);

} // namespace kt350
