#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace kt350 {

// The workstation-wide single-instance lock "KT350_PROG": a lock file in the temporary
// directory. A lock left by a crashed program is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString &name = QStringLiteral("KT350_PROG"), const QString &directory = QString());
    // True when this process now holds the lock; false when another running program holds it.
    bool acquire();
    void release();
    QString lockFilePath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace kt350
