/*
 * Works out the per-user settings and data folders and moves the process into them. The caller
 * passes the folders and receives progDir, where the settings file is looked for.
 */
#include "core/UserFolders.h"

#include "core/UiText.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kt350 {

bool TakePerUserSwitch(QStringList &arguments)
{
    // removeAll drops every copy, so a switch given twice is also taken out.
    return arguments.removeAll(QLatin1String(kPerUserSwitch)) > 0;
}

UserFolders StandardUserFolders()
{
    UserFolders folders;
    folders.settingsDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kt350");
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    folders.dataDir = documents + QStringLiteral("/KT350");
    return folders;
}

bool EnterUserFolders(const UserFolders &folders, QString &progDir, QString *error)
{
    const auto fail = [error](const QString &text, const QString &dir) {
        if (error)
            *error = text.arg(QDir::toNativeSeparators(dir));
        return false;
    };
    for (const QString &dir : {folders.settingsDir, folders.dataDir}) {
        // An existing folder is left as it is; otherwise mkpath must succeed and leave a
        // directory.
        if (!QFileInfo(dir).isDir() && (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()))
            return fail(UiText("Ordner >>%1<< kann nicht angelegt werden."), dir);
    }
    if (!QDir::setCurrent(folders.dataDir))
        return fail(UiText("Ordner >>%1<< kann nicht geöffnet werden."), folders.dataDir);
    // The trailing slash lets a file name be appended directly.
    progDir = QDir(folders.settingsDir).absolutePath() + QLatin1Char('/');
    return true;
}

} // namespace kt350
