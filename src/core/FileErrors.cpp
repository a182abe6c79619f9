/*
 * Turns a system error number into a reason for the operator. For reads and writes, the path is
 * checked first: a missing folder or a name that is a directory is reported instead of the raw
 * error number. Other numbers go through SystemErrorReason's table, and anything not in the table
 * falls back to the system's own message.
 */
#include "core/FileErrors.h"
#include "core/UiText.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace kt350 {

QString SystemErrorReason(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
        return UiText("keine Schreibberechtigung");
    case EROFS:
        return UiText("das Dateisystem ist schreibgeschützt");
    case ENOSPC:
        return UiText("der Datenträger ist voll");
#ifdef EDQUOT
    case EDQUOT:
        return UiText("das Speicherkontingent ist erschöpft");
#endif
    case EFBIG:
        return UiText("die Datei überschreitet die erlaubte Größe");
    case EISDIR:
        return UiText("der Name gehört einem Verzeichnis");
    case ENOENT:
    case ENOTDIR:
        return UiText("das Verzeichnis existiert nicht");
    case EIO:
        return UiText("Ein-/Ausgabefehler des Datenträgers");
    // Zero carries no error, so it gets a generic text rather than whatever strerror(0) would say.
    case 0:
        return UiText("unbekannter Fehler");
    default:
        return QString::fromLocal8Bit(std::strerror(err));
    }
}

QString WriteFailureReason(const QString &path, int err)
{
    const QFileInfo file(path);
    const QFileInfo dir(file.absolutePath());
    // Checked before `err`, so the message names the folder that is missing rather than giving a
    // bare "does not exist".
    if (!dir.exists())
        return UiText("das Verzeichnis %1 existiert nicht").arg(dir.filePath());
    if (file.isDir())
        return SystemErrorReason(EISDIR);
    return SystemErrorReason(err);
}

QString ReadFailureReason(const QString &path, int err)
{
    if (QFileInfo(path).isDir())
        return SystemErrorReason(EISDIR);
    // Access errors get reading wording here instead of the table's write-permission text.
    if (err == EACCES || err == EPERM)
        return UiText("keine Leseberechtigung");
    return SystemErrorReason(err);
}

} // namespace kt350
