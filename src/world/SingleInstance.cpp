/*
 * Builds the lock path from the name and the directory, or the temporary directory when none is
 * given; acquire keeps a lock it already holds and otherwise makes a new lock file object.
 */
#include "world/SingleInstance.h"

#include <QDir>

namespace kt350 {

SingleInstance::SingleInstance(const QString &name, const QString &directory)
    : path_(QDir(directory.isEmpty() ? QDir::tempPath() : directory).filePath(name + QStringLiteral(".lock")))
{
}

bool SingleInstance::acquire()
{
    if (lock_ && lock_->isLocked())
        return true;
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0); // only a dead owner makes a lock stale
    // With a zero timeout the call fails at once when another process holds the lock.
    return lock_->tryLock(0);
}

void SingleInstance::release()
{
    if (lock_)
        lock_->unlock();
    lock_.reset();
}

} // namespace kt350
