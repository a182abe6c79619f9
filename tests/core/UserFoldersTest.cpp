/*
 * Checks the per-user start: TakePerUserSwitch removes the switch from the argument list and
 * reports whether it was there, and EnterUserFolders creates the settings and data folders, makes
 * the data folder the working directory and points progDir at the settings folder with a trailing
 * slash. When a folder cannot be made, EnterUserFolders returns false, leaves progDir and the
 * working directory as they were and names the folder in the error text. The fixture puts the
 * working directory back after each test.
 */
#include "core/UserFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kt350;

namespace {

// Every test leaves the working directory as it found it.
struct UserFoldersTest : ::testing::Test {
    // The working directory belongs to the whole process, so if it were left in the temporary home
    // it would carry into later tests. The destructor body runs before the members are destroyed,
    // so the directory is restored before home is removed.
    ~UserFoldersTest() override { QDir::setCurrent(before); }
    QString before = QDir::currentPath();
    QTemporaryDir home;
};

} // namespace

TEST_F(UserFoldersTest, MenuSwitchIsTakenOutOfTheArgumentsAndOnlyIt)
{
    QStringList arguments{QStringLiteral("Technik"), QStringLiteral("--per-user"), QStringLiteral("-cX.INI")};
    EXPECT_TRUE(TakePerUserSwitch(arguments));
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("Technik"), QStringLiteral("-cX.INI")}));
    EXPECT_FALSE(TakePerUserSwitch(arguments));
}

TEST_F(UserFoldersTest, FirstStartCreatesBothFoldersAndWorksInTheDataFolder)
{
    const UserFolders folders{home.path() + QStringLiteral("/.config/kt350"), home.path() + QStringLiteral("/Dokumente/KT350")};
    QString progDir = QStringLiteral("unchanged");
    QString error;
    ASSERT_TRUE(EnterUserFolders(folders, progDir, &error)) << qPrintable(error);
    EXPECT_TRUE(QDir(folders.settingsDir).exists());
    EXPECT_EQ(QDir::currentPath(), QDir(folders.dataDir).canonicalPath());
    EXPECT_EQ(progDir, folders.settingsDir + QLatin1Char('/'));
    // a relative data path of the settings ("." by default) now lands in the data folder
    QFile measured(QStringLiteral("./probe.txt"));
    ASSERT_TRUE(measured.open(QIODevice::WriteOnly));
    measured.close();
    EXPECT_TRUE(QFile::exists(folders.dataDir + QStringLiteral("/probe.txt")));
    // the second start finds them
    EXPECT_TRUE(EnterUserFolders(folders, progDir, &error));
}

TEST_F(UserFoldersTest, FolderThatCannotBeMadeIsNamedAndChangesNothing)
{
    // a plain file where the settings folder should be
    QFile blocker(home.path() + QStringLiteral("/kt350"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const UserFolders folders{blocker.fileName(), home.path() + QStringLiteral("/KT350")};
    QString progDir = QStringLiteral("unchanged");
    QString error;
    EXPECT_FALSE(EnterUserFolders(folders, progDir, &error));
    EXPECT_EQ(progDir, QStringLiteral("unchanged"));
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(blocker.fileName()))) << qPrintable(error);
}
