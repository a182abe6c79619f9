/*
 * Checks how translation files are found and applied. TranslationFileCandidates turns a program
 * path and a three-letter language abbreviation into the files to try. LanguageIdAt maps a list
 * position to a language id, and LanguageAbbreviation gives that id's abbreviation. The second
 * test runs a LanguageModule over a program placed in a temporary directory, so a translation file
 * exists only once the test writes it, and it reads the effect through UiText.
 */
#include "service/LanguageModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

TEST(LanguageModule, FileNamesAndIdentifiers)
{
    // The expected candidates replace the program's extension, so KT350.EXE becomes KT350.DEU, but
    // leave a dot in a directory name alone. They list the full abbreviation before its first two
    // letters, and an empty abbreviation gives none.
    const struct {
        const char *program;
        const char *abbreviation;
        QStringList files;
    } rows[] = {
        {"/opt/kt350/kt350", "ENU", {"/opt/kt350/kt350.ENU", "/opt/kt350/kt350.EN"}},
        {"/x/KT350.EXE", "DEU", {"/x/KT350.DEU", "/x/KT350.DE"}},
        {"/a.b/kt350", "ENU", {"/a.b/kt350.ENU", "/a.b/kt350.EN"}},
        {"/x/kt350", "", {}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(TranslationFileCandidates(QString::fromLatin1(row.program), QString::fromLatin1(row.abbreviation)), row.files);

    // Positions 0 and 1 are the only valid ones; both 2 and -1 are refused.
    int id = 0;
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
    const QString program = dir.filePath(QStringLiteral("kt350"));
    LanguageModule module(program);
    // ApplyLanguage returns false when it changes nothing, and UiText then passes the German
    // source text through unchanged.
    EXPECT_FALSE(module.ApplyLanguage(1)) << "English without a file";
    EXPECT_FALSE(module.ApplyLanguage(0)) << "German is built in and already in use";
    EXPECT_EQ(UiText("Übertragen"), QString::fromUtf8("Übertragen"));

    // Only the two-letter name kt350.EN is written, so loading goes through the second candidate.
    QFile qm(dir.filePath(QStringLiteral("kt350.EN")));
    ASSERT_TRUE(qm.open(QIODevice::WriteOnly));
    qm.write(OneTextQm());
    qm.close();
    EXPECT_TRUE(module.ApplyLanguage(1));
    EXPECT_EQ(module.currentFile(), qm.fileName());
    EXPECT_EQ(UiText("Übertragen"), QStringLiteral("Transfer"));
    EXPECT_TRUE(module.ApplyLanguage(0)) << "back to the built-in German";
    EXPECT_EQ(UiText("Übertragen"), QString::fromUtf8("Übertragen"));
}

} // namespace
} // namespace kt350::test
