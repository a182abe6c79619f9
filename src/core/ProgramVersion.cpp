/*
 * Yields the build's version text for an empty name or for a path that resolves to the running
 * executable; any other file gives false.
 */
#include "core/ProgramVersion.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kt350 {

bool GetFileVersion(QString &s)
{
    const QString name = s.trimmed();
    if (!name.isEmpty()) {
        const QString self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
        if (self.isEmpty() || QFileInfo(name).canonicalFilePath() != QFileInfo(self).canonicalFilePath())
            return false;
    }
    s = QStringLiteral(KT350_VERSION_STRING);
    return true;
}

} // namespace kt350
