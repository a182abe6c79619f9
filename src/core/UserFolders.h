#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

// Started from the desktop's menu, the program keeps its settings file in the user's
// configuration folder and its data (measurement files, interval runs, logs) in the user's
// documents folder instead of the current directory, which a menu start leaves undefined.
inline constexpr char kPerUserSwitch[] = "--per-user";

struct UserFolders {
    QString settingsDir; // holds KT350.INI
    QString dataDir; // the working directory: relative data paths of the settings point here
};

// Takes the menu switch out of the arguments; true when it was there.
bool TakePerUserSwitch(QStringList &arguments);

// The user's folders by the desktop's conventions ($XDG_CONFIG_HOME/kt350, ~/Documents/KT350).
UserFolders StandardUserFolders();

// Creates both folders (a first start finds neither), makes the data folder the working directory
// and points progDir (where KT350.INI is looked for) at the settings folder. False with the
// reason when a folder cannot be made or entered; then nothing is changed.
bool EnterUserFolders(const UserFolders &folders, QString &progDir, QString *error);

} // namespace kt350
