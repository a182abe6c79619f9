/*
 * Maps a position in the language list to a language id, the id to a file abbreviation, and that
 * abbreviation to translation files beside the program. The module keeps at most one loaded
 * QTranslator installed in the application. ApplyLanguage drives the chain, and LanguageModule
 * owns the installed translator and removes it when it is replaced or destroyed. UiText looks
 * texts up in the "kt350" context, so the German source texts appear unchanged when no translator
 * supplies them.
 */
#include "service/LanguageModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

namespace kt350 {

namespace {

constexpr int kGerman = 1031;

struct LanguageName {
    int id;
    const char *abbreviation;
};

const LanguageName kLanguageNames[] = {
    {1031, "DEU"}, {1033, "ENU"}, {2057, "ENG"}, {1036, "FRA"}, {1034, "ESP"},
    {1040, "ITA"}, {1043, "NLD"}, {1045, "PLK"}, {1029, "CSY"}, {1049, "RUS"},
};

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
    // The id is the third '|' section of an item: "English|  |1033" gives 1033, and a section that
    // is not a number makes this return false.
    languageId = LanguageItems().at(index).section(QLatin1Char('|'), 2, 2).trimmed().toInt(&ok);
    return ok;
}

QString LanguageAbbreviation(int languageId)
{
    for (const LanguageName &name : kLanguageNames)
        if (name.id == languageId)
            return QString::fromLatin1(name.abbreviation);
    // An id outside the table gives an empty abbreviation, and TranslationFileCandidates then
    // returns no file.
    return {};
}

QStringList TranslationFileCandidates(const QString &programPath, const QString &abbreviation)
{
    if (abbreviation.isEmpty())
        return {};
    const QFileInfo info(programPath);
    QString stem = info.fileName();
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        stem.truncate(dot);
    // For "dir/app.exe" and "ENU" the candidates are "dir/app.ENU", then "dir/app.EN"; only the
    // last dot of the file name is cut.
    const QString base = info.path() + QLatin1Char('/') + stem + QLatin1Char('.');
    return {base + abbreviation, base + abbreviation.left(2)};
}

LanguageModule::LanguageModule(QString programPath)
    : programPath_(std::move(programPath))
{
}

LanguageModule::~LanguageModule()
{
    if (current_)
        QCoreApplication::removeTranslator(current_.get());
}

bool LanguageModule::ApplyLanguage(int index)
{
    int id = 0;
    if (!LanguageIdAt(index, id))
        return false;
    for (const QString &file : TranslationFileCandidates(programPath_, LanguageAbbreviation(id))) {
        auto translator = std::make_unique<QTranslator>();
        // A missing or unloadable file is skipped and leaves the installed translator in place.
        if (!QFileInfo(file).isFile() || !translator->load(file))
            continue;
        if (current_)
            QCoreApplication::removeTranslator(current_.get());
        current_ = std::move(translator);
        currentFile_ = file;
        QCoreApplication::installTranslator(current_.get());
        return true;
    }
    // German is built in: without a module of its own it still replaces a loaded one.
    if (id == kGerman && current_) {
        QCoreApplication::removeTranslator(current_.get());
        current_.reset();
        currentFile_.clear();
        return true;
    }
    return false;
}

QString UiText(const char *german)
{
    return QCoreApplication::translate("kt350", german);
}

} // namespace kt350
