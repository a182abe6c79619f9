#pragma once

#include "tftp/TftpPacket.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

namespace kt350::tftp {

// Which files the server hands out: plain names of regular files in one directory. A name
// with a directory part, "..", a leading "/" or "\" or a control character is refused as it
// stands; a name that resolves (symbolic links included) to anything outside the directory or
// to anything but a regular file is refused after the look-up.

struct FileRefusal {
    ErrorCode code = ErrAccessViolation;
    QByteArray message; // for the error packet
};

// The check of the requested name alone; nothing when it is a plain file name.
std::optional<FileRefusal> CheckRequestedName(QByteArrayView name);

// The whole file `name` of `directory`, read once now (so that a file replaced during a
// transfer cannot tear it), or why it is not served. Files above `maxSize` bytes are refused.
std::variant<QByteArray, FileRefusal> ReadServedFile(const QString &directory, QByteArrayView name, qint64 maxSize);

// The full path of a requested name as the operator reads it: the directory, a separator and
// the name, with control characters shown as "?".
QString RequestedPath(const QString &directory, QByteArrayView name);

} // namespace kt350::tftp
