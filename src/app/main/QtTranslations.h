#pragma once

#include <QTranslator>

namespace kt350 {

// Loads Qt's own German texts (buttons of message boxes and file dialogs: "Ja", "Nein",
// "Abbrechen", ...) from the system's Qt translations into `translator` and installs it.
// False when they are not installed (Debian package qt6-translations-l10n); Qt's English
// texts then stay.
bool InstallQtGermanTexts(QTranslator &translator);

} // namespace kt350
