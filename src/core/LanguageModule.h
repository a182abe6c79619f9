#pragma once

#include "core/UiText.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace kt350 {

// The offered program languages as text spin items: name, an empty field, the Windows
// language identifier (1031 German, 1033 English US).
const QStringList &LanguageItems();
// The Windows language identifier in the item at `index`; false when there is none.
bool LanguageIdAt(int index, int &languageId);
// The three-letter abbreviated language name of a language identifier ("DEU", "ENU");
// empty when unknown.
QString LanguageAbbreviation(int languageId);
// The translation files to try for `abbreviation`: the program file's name with everything
// after its last "." replaced by the abbreviation (".abbreviation" appended when the name
// has no "."), then the same with only its first two letters; first beside the program, then
// in the data directory of an installed program (<prefix>/share/<name> for <prefix>/bin/<name>).
QStringList TranslationFileCandidates(const QString &programPath, const QString &abbreviation);

// The translation module in use. German is built in; other languages come from Qt .qm files
// beside the program or in its data directory. Loading one installs it for every text that the windows load through
// QCoreApplication::translate; an unavailable language changes nothing.
// Qt's own texts (buttons of message boxes, file dialogs) follow the language in use when the
// system has Qt's translations for it; Qt's built-in texts are English.
class LanguageModule {
public:
    // `qtTranslations`: the directory of Qt's translation files (Qt's own by default).
    explicit LanguageModule(QString programPath, QString qtTranslations = QtTranslationsDirectory());
    static QString QtTranslationsDirectory();
    ~LanguageModule();

    // Switches to the language of item `index`. True when the texts change (a module was
    // loaded, or a loaded module was dropped for the built-in German); the caller then
    // reloads every window's texts.
    bool ApplyLanguage(int index);
    // The file of the module in use; empty for the built-in texts.
    QString currentFile() const { return currentFile_; }

    // The file of Qt's own texts in use; empty for Qt's built-in English.
    QString qtTextsFile() const { return qtTextsFile_; }

private:
    void useQtTexts(int languageId);

    QString programPath_;
    QString qtTranslations_;
    std::unique_ptr<QTranslator> current_;
    QString currentFile_;
    std::unique_ptr<QTranslator> qtTexts_;
    QString qtTextsFile_;
};

} // namespace kt350
