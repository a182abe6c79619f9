/*
 * Decides which files the TFTP server may hand out and reads them into memory. ReadServedFile
 * first runs the name through CheckRequestedName, then resolves the directory and the joined path
 * with realpath, and accepts the target only when it lies under the resolved directory. It then
 * opens the target without following a link, checks that it is a regular file no larger than
 * maxSize, and reads it whole. Each failure comes back as a FileRefusal carrying a TFTP error code
 * and the text for the error packet. RequestedPath builds the path shown to the operator and
 * touches no file.
 */
#include "tftp/TftpFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kt350::tftp {

namespace {

FileRefusal Refusal(ErrorCode code, const char *message)
{
    return FileRefusal{code, QByteArray(message)};
}

// EACCES, EPERM and ELOOP become access violations; every other errno, such as ENOENT or ENOTDIR,
// is reported as a missing file.
FileRefusal FromErrno(int error)
{
    if (error == EACCES || error == EPERM || error == ELOOP)
        return Refusal(ErrAccessViolation, "Access violation");
    return Refusal(ErrFileNotFound, "File not found");
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::optional<FileRefusal> CheckRequestedName(QByteArrayView name)
{
    if (name.isEmpty())
        return Refusal(ErrAccessViolation, "No file name");
    if (name.contains('/') || name.contains('\\'))
        return Refusal(ErrAccessViolation, "Directories are not served");
    // Any "..", even inside a name such as "a..b", is refused.
    if (name.contains(".."))
        return Refusal(ErrAccessViolation, "Access violation");
    if (name == ".")
        return Refusal(ErrAccessViolation, "Access violation");
    // The cast to quint8 lets bytes from 0x80 upward pass, so names in an 8-bit encoding stay
    // allowed.
    for (char c : name)
        if (quint8(c) < 0x20 || c == 0x7F)
            return Refusal(ErrAccessViolation, "Access violation");
    return std::nullopt;
}

std::variant<QByteArray, FileRefusal> ReadServedFile(const QString &directory, QByteArrayView name, qint64 maxSize)
{
    if (auto refused = CheckRequestedName(name))
        return *refused;
    char resolved[PATH_MAX];
    const QByteArray dir = QFile::encodeName(directory.isEmpty() ? QStringLiteral(".") : directory);
    if (!::realpath(dir.constData(), resolved))
        return FromErrno(errno);
    QByteArray root(resolved);
    // The trailing slash keeps the prefix test exact: root "/srv/tftp/" does not match
    // "/srv/tftpx/f", and a name that resolves back to "/srv/tftp" itself also fails the test.
    if (!root.endsWith('/'))
        root.append('/');
    const QByteArray path = root + name.toByteArray();
    if (!::realpath(path.constData(), resolved))
        return FromErrno(errno);
    const QByteArray target(resolved);
    if (!target.startsWith(root))
        return Refusal(ErrAccessViolation, "Access violation");
    // The resolved path holds no symbolic link; one put there since is not followed.
    Descriptor file{::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    if (file.fd < 0)
        return FromErrno(errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        return FromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return Refusal(ErrAccessViolation, "Not a regular file");
    if (st.st_size > maxSize)
        return Refusal(ErrDiskFull, "File too large");
    QByteArray bytes;
    // One byte more than the file has: its end is seen without growing (and copying) the buffer.
    bytes.resize(qsizetype(st.st_size) + 1);
    qsizetype have = 0;
    for (;;) {
        // The buffer is full only when the file grew after fstat. With a stat size of 100, the
        // buffer holds 101 bytes, and a 101st byte read means growth, so the buffer is enlarged in
        // 4096-byte steps until maxSize is passed.
        if (have == bytes.size()) {
            if (have > maxSize)
                return Refusal(ErrDiskFull, "File too large");
            bytes.resize(have + 4096); // the file grew meanwhile: read on to its end
        }
        const ssize_t n = ::read(file.fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0) {
            // A read cut short by a signal is simply retried.
            if (errno == EINTR)
                continue;
            return Refusal(ErrAccessViolation, "Read error");
        }
        if (n == 0)
            break;
        have += n;
    }
    // The last read may cross maxSize without refilling the buffer, so the limit is checked once
    // more.
    if (have > maxSize)
        return Refusal(ErrDiskFull, "File too large");
    // The buffer is cut to the bytes actually read, which also covers a file that shrank after
    // fstat.
    bytes.resize(have);
    return bytes;
}

QString RequestedPath(const QString &directory, QByteArrayView name)
{
    // The name is decoded with the local file-name encoding, and control characters are replaced
    // so the operator sees one readable line.
    QString shown = QFile::decodeName(name.toByteArray());
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    QString path = directory.isEmpty() ? QStringLiteral(".") : directory;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + shown; // as asked for, even when the name itself starts with a separator
}

} // namespace kt350::tftp
