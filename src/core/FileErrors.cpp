#include "core/FileErrors.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace kt350 {

QString SystemErrorReason(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Schreibberechtigung");
    case EROFS:
        return QStringLiteral("das Dateisystem ist schreibgeschützt");
    case ENOSPC:
        return QStringLiteral("der Datenträger ist voll");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("das Speicherkontingent ist erschöpft");
#endif
    case EFBIG:
        return QStringLiteral("die Datei überschreitet die erlaubte Größe");
    case EISDIR:
        return QStringLiteral("der Name gehört einem Verzeichnis");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("das Verzeichnis existiert nicht");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case 0:
        return QStringLiteral("unbekannter Fehler");
    default:
        return QString::fromLocal8Bit(std::strerror(err));
    }
}

QString WriteFailureReason(const QString &path, int err)
{
    const QFileInfo file(path);
    const QFileInfo dir(file.absolutePath());
    if (!dir.exists())
        return QStringLiteral("das Verzeichnis %1 existiert nicht").arg(dir.filePath());
    if (file.isDir())
        return SystemErrorReason(EISDIR);
    return SystemErrorReason(err);
}

QString ReadFailureReason(const QString &path, int err)
{
    if (QFileInfo(path).isDir())
        return SystemErrorReason(EISDIR);
    if (err == EACCES || err == EPERM)
        return QStringLiteral("keine Leseberechtigung");
    return SystemErrorReason(err);
}

} // namespace kt350
