#include "core/WholeFileWrite.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace kt350 {

namespace {

struct Outcome {
    int err = 0;
    bool fallBack = false; // nothing was written: the file may be written in place instead
};

// The file a path stands for: the target of a symbolic link.
QString Target(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    return path;
}

std::optional<struct stat> Stat(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

bool WriteAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

Outcome Replace(const QString &path, const QByteArray &bytes, const std::optional<struct stat> &old)
{
    QSaveFile file(path);
    // Unbuffered, so that a failing write (disk full) is seen here and the commit is refused;
    // with a buffer the error would surface only in the flush inside commit(), which renames
    // the truncated temporary file over the old one all the same.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int err = errno;
        return {err, err == EACCES || err == EPERM};
    }
    const int fd = file.handle();
    if (old) {
        struct stat now {};
        if (::fstat(fd, &now) != 0) {
            const int err = errno;
            file.cancelWriting();
            return {err, false};
        }
        // A file of another owner or group (a shared settings file) keeps them; where this
        // user may not give them, a file the user may write is written in place instead (one
        // the user may not write is replaced as it always was, now the user's own).
        if ((now.st_uid != old->st_uid || now.st_gid != old->st_gid) && ::fchown(fd, old->st_uid, old->st_gid) != 0
            && ::access(QFile::encodeName(path).constData(), W_OK) == 0) {
            file.cancelWriting();
            return {EPERM, true};
        }
        if (::fchmod(fd, old->st_mode & 07777) != 0) {
            const int err = errno;
            file.cancelWriting();
            return {err, err == EPERM};
        }
    }
    errno = 0;
    bool ok = file.write(bytes) == bytes.size();
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (ok) {
        errno = 0;
        ok = file.commit();
        err = errno;
    }
    if (!ok) {
        file.cancelWriting();
        return {err != 0 ? err : EIO, false};
    }
    return {};
}

int InPlace(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (bytes.size() > st.st_size) {
        // the room first: a full disk is found before the old content is touched
        const int r = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (r != 0 && r != EINVAL && r != EOPNOTSUPP)
            err = r;
    }
    if (err == 0 && !WriteAll(fd, bytes))
        err = errno;
    if (err == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        err = errno;
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    return err;
}

} // namespace

int WriteWholeFile(const QString &path, const QByteArray &bytes, FileWriteWay way)
{
    const QString target = Target(path);
    if (way == FileWriteWay::InPlace)
        return InPlace(target, bytes);
    return Replace(target, bytes, Stat(target)).err;
}

int WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    const QString target = Target(path);
    const std::optional<struct stat> old = Stat(target);
    const Outcome replaced = Replace(target, bytes, old);
    if (replaced.err == 0 || !replaced.fallBack || !old)
        return replaced.err;
    return InPlace(target, bytes);
}

} // namespace kt350
