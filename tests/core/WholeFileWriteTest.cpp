#include "core/WholeFileWrite.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>

using namespace kt350;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t Inode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

struct WholeFileWriteTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("KT350.INI"));

    void SetUp() override
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\r\nSerialPort=SIM\r\n");
    }
};

TEST_F(WholeFileWriteTest, BothWaysGiveExactlyTheNewContent)
{
    const QByteArray longer = QByteArray("[General]\r\n") + QByteArray(5000, 'x') + "\r\n";
    const QByteArray shorter("[A]\r\n");
    for (const FileWriteWay way : {FileWriteWay::Replace, FileWriteWay::InPlace}) {
        SCOPED_TRACE(way == FileWriteWay::Replace ? "replace" : "in place");
        for (const QByteArray &content : {longer, shorter}) {
            const ino_t inode = Inode(path);
            EXPECT_EQ(WriteWholeFile(path, content, way), 0);
            EXPECT_EQ(ReadAll(path), content);
            EXPECT_EQ(Inode(path) == inode, way == FileWriteWay::InPlace);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("KT350.INI")});
    }
    // in place needs the file; replacing creates it
    const QString fresh = dir.filePath(QStringLiteral("neu.ini"));
    EXPECT_EQ(WriteWholeFile(fresh, shorter, FileWriteWay::InPlace), ENOENT);
    EXPECT_EQ(WriteWholeFile(fresh, shorter), 0);
    EXPECT_EQ(ReadAll(fresh), shorter);
}

// Written in place, a longer content first takes its room: when the disk cannot give it, the
// old content is still there.
TEST_F(WholeFileWriteTest, InPlaceKeepsTheOldContentWhenThereIsNoRoom)
{
    const QByteArray old = ReadAll(path);
    int err = 0;
    {
        const kt350::test::FileSizeLimit limit(1024); // the disk "fills up" after 1 KiB
        err = WriteWholeFile(path, QByteArray(4096, 'x'), FileWriteWay::InPlace);
    }
    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(ReadAll(path), old);
}

// A symbolic link is followed: its target gets the content and the link stays.
TEST_F(WholeFileWriteTest, ALinkIsFollowed)
{
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(WriteWholeFile(link, "[B]\r\n"), 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), QByteArray("[B]\r\n"));
}

} // namespace
