/*
 * Maps the offered language items to Windows language identifiers and three-letter names, and
 * finds the translation files for a language beside the program or in its installed data
 * directory. Keeps at most one program translator and one Qt translator installed in the
 * application. ApplyLanguage installs the first loadable candidate in place of the previous module
 * and then switches Qt's own texts to match; useQtTexts does only the latter. Both translators are
 * owned here and removed from the application before they are destroyed.
 */
#include "core/LanguageModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace kt350 {

namespace {

constexpr int kGerman = 1031;

struct LanguageName {
    int id;
    const char *abbreviation; // three letters, as the translation files are named
    const char *qtName;       // Qt's translation files ("qtbase_de"); empty for English
};

// LanguageItems offers only German and English; the other rows are used only when their identifier
// is passed in. Rows with an empty qtName keep Qt's built-in English.
const LanguageName kLanguageNames[] = {
    {1031, "DEU", "de"}, {1033, "ENU", ""},   {2057, "ENG", ""},   {1036, "FRA", "fr"}, {1034, "ESP", "es"},
    {1040, "ITA", "it"}, {1043, "NLD", "nl"}, {1045, "PLK", "pl"}, {1029, "CSY", "cs"}, {1049, "RUS", "ru"},
};

const LanguageName *NameOf(int languageId)
{
    for (const LanguageName &name : kLanguageNames)
        if (name.id == languageId)
            return &name;
    return nullptr;
}

} // namespace

const QStringList &LanguageItems()
{
    static const QStringList items{QStringLiteral("Deutsch|  |1031"), QStringLiteral("English|  |1033")};
    return items;
}

bool LanguageIdAt(int index, int &languageId)
{
    if (index < 0 || index >= LanguageItems().size())
        return false;
    bool ok = false;
    // The identifier is the third "|"-separated field: "English|  |1033" gives 1033.
    languageId = LanguageItems().at(index).section(QLatin1Char('|'), 2, 2).trimmed().toInt(&ok);
    return ok;
}

QString LanguageAbbreviation(int languageId)
{
    const LanguageName *name = NameOf(languageId);
    return name ? QString::fromLatin1(name->abbreviation) : QString();
}

QStringList TranslationFileCandidates(const QString &programPath, const QString &abbreviation)
{
    if (abbreviation.isEmpty())
        return {};
    const QFileInfo info(programPath);
    QString stem = info.fileName();
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    // Example: "/opt/kt/bin/kt350.exe" gives "/opt/kt/bin/kt350.ENU", "/opt/kt/bin/kt350.EN", then
    // "/opt/kt/share/kt350/kt350.ENU" and "/opt/kt/share/kt350/kt350.EN".
    if (dot >= 0)
        stem.truncate(dot);
    const QString beside = info.path() + QLatin1Char('/') + stem + QLatin1Char('.');
    // an installed program keeps its data in <prefix>/share/<name> beside <prefix>/bin
    const QString data = QDir::cleanPath(info.path() + QStringLiteral("/../share/") + stem) + QLatin1Char('/') + stem + QLatin1Char('.');
    return {beside + abbreviation, beside + abbreviation.left(2), data + abbreviation, data + abbreviation.left(2)};
}

LanguageModule::LanguageModule(QString programPath, QString qtTranslations)
    : programPath_(std::move(programPath))
    , qtTranslations_(std::move(qtTranslations))
{
    // The program's built-in texts are German, so Qt's texts start in German too.
    useQtTexts(kGerman);
}

LanguageModule::~LanguageModule()
{
    // Translators are removed from the application before the unique pointers delete them.
    if (current_)
        QCoreApplication::removeTranslator(current_.get());
    if (qtTexts_)
        QCoreApplication::removeTranslator(qtTexts_.get());
}

QString LanguageModule::QtTranslationsDirectory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void LanguageModule::useQtTexts(int languageId)
{
    // The previous Qt translator is dropped first, so a language without Qt texts falls back to
    // Qt's English.
    if (qtTexts_) {
        QCoreApplication::removeTranslator(qtTexts_.get());
        qtTexts_.reset();
        qtTextsFile_.clear();
    }
    const LanguageName *name = NameOf(languageId);
    if (!name || !*name->qtName)
        return; // Qt's built-in texts
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral("qtbase_") + QString::fromLatin1(name->qtName);
    if (!translator->load(file, qtTranslations_))
        return; // not installed: Qt's texts stay English
    qtTexts_ = std::move(translator);
    qtTextsFile_ = qtTexts_->filePath();
    QCoreApplication::installTranslator(qtTexts_.get());
}

bool LanguageModule::ApplyLanguage(int index)
{
    int id = 0;
    if (!LanguageIdAt(index, id))
        return false;
    for (const QString &file : TranslationFileCandidates(programPath_, LanguageAbbreviation(id))) {
        auto translator = std::make_unique<QTranslator>();
        // Only an existing file of exactly that name is tried; a candidate that fails to load
        // moves on to the next.
        if (!QFileInfo(file).isFile() || !translator->load(file))
            continue;
        // The old module is removed only after the new one has loaded, so a failed switch keeps
        // the texts in use.
        if (current_)
            QCoreApplication::removeTranslator(current_.get());
        current_ = std::move(translator);
        currentFile_ = file;
        QCoreApplication::installTranslator(current_.get());
        useQtTexts(id);
        return true;
    }
    // German is built in: without a module of its own it still replaces a loaded one.
    if (id == kGerman && current_) {
        QCoreApplication::removeTranslator(current_.get());
        current_.reset();
        currentFile_.clear();
        useQtTexts(id);
        return true;
    }
    // Any other language without a loadable file, or German with no module loaded, changes
    // nothing, and Qt's texts are left as they were.
    return false;
}

} // namespace kt350
