/*
 * Tests how translation files are found and applied. TranslationFileCandidates is a pure function
 * of the program path and a language abbreviation, and LanguageIdAt with LanguageAbbreviation maps
 * list positions to language ids and abbreviations. A LanguageModule is built on a program path,
 * and in one test also on a folder for Qt's own texts. Its ApplyLanguage swaps the installed
 * translations and reports whether anything changed, which the tests observe through UiText and
 * QCoreApplication::translate. Translation files are written into a temporary folder next to the
 * program path, so each test starts with none present.
 */
#include "core/LanguageModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

TEST(LanguageModule, FileNamesAndIdentifiers)
{
    const struct {
        const char *program;
        const char *abbreviation;
        QStringList files;
    } rows[] = {
        {"/opt/kt350/kt350", "ENU", {"/opt/kt350/kt350.ENU", "/opt/kt350/kt350.EN", "/opt/share/kt350/kt350.ENU", "/opt/share/kt350/kt350.EN"}},
        {"/usr/local/bin/kt350", "ENU", {"/usr/local/bin/kt350.ENU", "/usr/local/bin/kt350.EN", "/usr/local/share/kt350/kt350.ENU", "/usr/local/share/kt350/kt350.EN"}},
        {"/x/KT350.EXE", "DEU", {"/x/KT350.DEU", "/x/KT350.DE", "/share/KT350/KT350.DEU", "/share/KT350/KT350.DE"}},
        {"/a.b/kt350", "ENU", {"/a.b/kt350.ENU", "/a.b/kt350.EN", "/share/kt350/kt350.ENU", "/share/kt350/kt350.EN"}},
        {"/x/kt350", "", {}},
    };
    // The candidates come in a fixed order. First comes the program path with its extension
    // replaced by the full abbreviation, then by its first two letters. Then come the same two
    // names in a share folder inside the parent of the program's folder, in a subfolder named
    // after the program without its extension. For a program in /usr/local/bin that gives two
    // names there, then two in /usr/local/share/<name>/. Only the file name's extension is
    // replaced ("/a.b/" stays), and an empty abbreviation gives no candidates.
    for (const auto &row : rows)
        EXPECT_EQ(TranslationFileCandidates(QString::fromLatin1(row.program), QString::fromLatin1(row.abbreviation)), row.files);

    int id = 0;
    // Position 0 gives DEU and 1 gives ENU. The positions just outside, -1 and 2, return false.
    ASSERT_TRUE(LanguageIdAt(0, id));
    EXPECT_EQ(LanguageAbbreviation(id), QStringLiteral("DEU"));
    ASSERT_TRUE(LanguageIdAt(1, id));
    EXPECT_EQ(LanguageAbbreviation(id), QStringLiteral("ENU"));
    EXPECT_FALSE(LanguageIdAt(2, id));
    EXPECT_FALSE(LanguageIdAt(-1, id));
}

// A Qt translation file with one text: German "Übertragen" in English "Transfer".
QByteArray OneTextQm()
{
    // written by lrelease from a .ts file with that single message in context "kt350"
    return QByteArray::fromBase64(QByteArrayLiteral("PLhkGMrvnJXNIRy/YKG93acAAAACZW5CAAAACAl1VX4AAAAAaQAAADUDAAAAEABUAHIAYQBuAHMAZgBlAHIIAAAAAAYAAAALw5xiZXJ0cmFnZW4HAAAABWt0MzUwAYgAAAACAQE="));
}

TEST(LanguageModule, MissingFileChangesNothingAndAFileIsLoaded)
{
    QTemporaryDir dir;
    // The program file is never created; only its folder and name feed the candidate paths.
    const QString program = dir.filePath(QStringLiteral("kt350"));
    LanguageModule module(program, dir.path()); // Qt's own texts: none installed there
    // With no candidate file present, ApplyLanguage returns false and UiText keeps giving the
    // German text.
    EXPECT_FALSE(module.ApplyLanguage(1)) << "English without a file";
    // German at position 0 is built in. Asking for it while it is in use changes nothing and
    // returns false.
    EXPECT_FALSE(module.ApplyLanguage(0)) << "German is built in and already in use";
    EXPECT_EQ(UiText("Übertragen"), QString::fromUtf8("Übertragen"));

    // The file takes the two-letter form, the second candidate, so a two-letter file is found when
    // the full-abbreviation one is absent.
    QFile qm(dir.filePath(QStringLiteral("kt350.EN")));
    ASSERT_TRUE(qm.open(QIODevice::WriteOnly));
    qm.write(OneTextQm());
    qm.close();
    EXPECT_TRUE(module.ApplyLanguage(1));
    // currentFile names the candidate that was loaded.
    EXPECT_EQ(module.currentFile(), qm.fileName());
    EXPECT_EQ(UiText("Übertragen"), QStringLiteral("Transfer"));
    // Switching back from a loaded file is a change, so it returns true, and UiText gives the
    // German text again.
    EXPECT_TRUE(module.ApplyLanguage(0)) << "back to the built-in German";
    EXPECT_EQ(UiText("Übertragen"), QString::fromUtf8("Übertragen"));
}

// Qt's own texts (dialog buttons) follow the language in use, from Qt's translation files.
TEST(LanguageModule, QtTextsFollowTheLanguage)
{
    QTemporaryDir dir;
    // The test needs Qt's German base translation in Qt's translation folder. Without it the test
    // is skipped instead of failing.
    const QString qtDir = LanguageModule::QtTranslationsDirectory();
    if (!QFile::exists(qtDir + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German translations are not installed";
    // Read before any module exists, this is the untranslated text that the switch back is checked
    // against.
    const QString english = QCoreApplication::translate("QPlatformTheme", "Cancel");
    {
        // Built without a folder for Qt's texts, the module loads Qt's German file at
        // construction, as the nonempty qtTextsFile and the German "Cancel" show.
        LanguageModule module(dir.filePath(QStringLiteral("kt350")));
        EXPECT_FALSE(module.qtTextsFile().isEmpty());
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        // A switch that fails keeps Qt's German texts in place as well.
        EXPECT_FALSE(module.ApplyLanguage(1)) << "English without its file changes nothing";
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

        QFile qm(dir.filePath(QStringLiteral("kt350.EN")));
        ASSERT_TRUE(qm.open(QIODevice::WriteOnly));
        qm.write(OneTextQm());
        qm.close();
        EXPECT_TRUE(module.ApplyLanguage(1));
        // After the switch to English no file for Qt's texts is loaded, so translate gives the
        // untranslated text.
        EXPECT_TRUE(module.qtTextsFile().isEmpty());
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), english);
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), english) << "removed with the module";
}

} // namespace
} // namespace kt350::test
