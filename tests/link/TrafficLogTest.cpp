/*
 * Tests TrafficLog through a LinkWorld whose clock the fixture fixes. With PDebug on, each
 * telegram sent and received goes to a file named after the clock's time, with a header and an end
 * line on close. Checksum failures go to that file only. A folder that cannot be created raises
 * one alarm until logging works or the folder changes. The plain append helpers write single CR LF
 * lines.
 */
#include "LinkWorld.h"
#include "LogFiles.h"

#include "core/Format.h"

#include <QDir>
#include <QFile>

namespace kt350::test {
namespace {

struct TrafficLogTest : ::testing::Test {
    LinkWorld w;
    // Every file name and time stamp below is derived from this fixed clock value.
    TrafficLogTest() { w.clock.set(EncodeDateTime(2026, 12, 9, 14, 3, 7, 250)); }
};

TEST_F(TrafficLogTest, GidExchangeIsLoggedWithHeader)
{
    w.state.ProgPara.PDebug = true;
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 0);
    ASSERT_TRUE(w.runUntilWrites(1));
    w.port.feed("TID;1;00392\r\n");
    w.dispatcher.tick();
    ASSERT_EQ(w.calls.size(), 1u);

    // The file is named KT3_ plus the clock's date and time to the second, in the test's folder.
    const QString expectedName = w.dir.filePath(QStringLiteral("KT3_20261209140307.txt"));
    EXPECT_EQ(w.traffic.fileName(), expectedName);
    EXPECT_TRUE(w.logged(QStringLiteral("Protokolldatei \"%1\" geöffnet").arg(expectedName)));
    const QStringList lines = TrafficLogLines(w.dir.path());
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("KT350 Bediensoftware, Protokolldatei Datenverkehr KT350"));
    EXPECT_EQ(lines[1], QStringLiteral(" "));
    EXPECT_EQ(lines[2], QStringLiteral("Protokollstart am 09.12.2026  um  14:03:07 Uhr"));
    EXPECT_EQ(lines[3], QStringLiteral(" "));
    EXPECT_EQ(lines[4], QStringLiteral("Sender \tZeit   \tDaten"));
    EXPECT_EQ(lines[5], QString(74, QLatin1Char('-')));
    // Each entry holds sender, tab, time with milliseconds after a colon, tab and data, with CR
    // and LF written out as <CR><LF>. The milliseconds are the clock's at the moment of sending.
    EXPECT_EQ(lines[6], QStringLiteral("PC\t14:03:07:255\tGID;00271<CR><LF>"));
    // The reply's time is not pinned, only its sender and its data without the CR LF.
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("KT350:\t14:03:07:")));
    EXPECT_TRUE(lines[7].endsWith(QStringLiteral("\tTID;1;00392")));

    w.traffic.CloseTrafficLog();
    EXPECT_EQ(TrafficLogLines(w.dir.path()).last(), QStringLiteral("Ende Protokoll am 09.12.2026  um  14:03:07 Uhr"));
}

TEST_F(TrafficLogTest, RejectedRepliesAreLoggedNotShown)
{
    w.state.ProgPara.PDebug = true;
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 0);
    ASSERT_TRUE(w.runUntilWrites(1));
    w.port.feed("TID;1;00393\r\n");
    w.dispatcher.tick();
    ASSERT_TRUE(w.runUntilWrites(2));
    w.port.feed("TID;1;0039x\r\n");
    w.dispatcher.tick();
    const QStringList entries = TrafficEntries(w.dir.path());
    // A checksum error lists the received value first, then the computed one.
    EXPECT_TRUE(entries.contains(QStringLiteral("Prüfsummenfehler beim Empfang! Soll Ist\t393  392")));
    EXPECT_TRUE(entries.contains(QStringLiteral("Prüfsumme ist nicht numerisch: \t0039x")));
    for (const auto &line : w.messages.lines())
        EXPECT_FALSE(line.text.contains(QStringLiteral("Prüfsumme")));
    // Neither rejected reply completes the order, which is why it was sent a second time.
    EXPECT_EQ(w.state.OrderQueue.front().Status, OrderToSend);

    // the file itself is code page 1252
    QFile f(w.traffic.fileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Pr\xfc" "fsummenfehler"));
}

TEST_F(TrafficLogTest, EmptyDebugPathMeansCurrentDirectory)
{
    const QString old = QDir::currentPath();
    // The working directory is switched for this test and set back at its end, so later tests are
    // not affected.
    ASSERT_TRUE(QDir::setCurrent(w.dir.path()));
    w.state.ProgPara.PDebugPath.clear();
    EXPECT_TRUE(w.traffic.LogTraffic(QStringLiteral("PC"), QStringLiteral("x")));
    // The empty path is replaced by "." in the settings themselves.
    EXPECT_EQ(w.state.ProgPara.PDebugPath, QStringLiteral("."));
    EXPECT_TRUE(QFile::exists(w.dir.filePath(QStringLiteral("KT3_20261209140307.txt"))));
    w.traffic.CloseTrafficLog();
    QDir::setCurrent(old);
}

// Every entry tries to open the log again, but a folder that stays missing is reported once
// (not once per telegram), and again after it worked in between or when another folder fails.
TEST_F(TrafficLogTest, UncreatableLogIsReportedOnceUntilItWorksOrTheFolderChanges)
{
    const QString missing = w.dir.filePath(QStringLiteral("fehlt/gibtsnicht"));
    w.state.ProgPara.PDebugPath = missing;
    for (int i = 0; i < 5; ++i) {
        // Each second gives a new file name, so the single alarm does not come from one repeated
        // name.
        w.clock.advanceMs(1000); // a new file name every time
        EXPECT_FALSE(w.traffic.LogTraffic(QStringLiteral("PC"), QStringLiteral("x")));
    }
    // The third argument selects the alarm form, which also puts its data into the message log.
    EXPECT_FALSE(w.traffic.LogTraffic(QStringLiteral("PC"), QStringLiteral("y"), true));
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: Datei >>") + missing), 1);
    EXPECT_TRUE(w.logged(QStringLiteral(" ALARM: y"))); // the alarm form reports its data as well
    EXPECT_FALSE(w.traffic.isOpen());

    const QString otherMissing = w.dir.filePath(QStringLiteral("auch/nicht"));
    w.state.ProgPara.PDebugPath = otherMissing;
    EXPECT_FALSE(w.traffic.LogTraffic(QStringLiteral("PC"), QStringLiteral("x")));
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: Datei >>") + otherMissing), 1);

    ASSERT_TRUE(QDir().mkpath(missing));
    w.state.ProgPara.PDebugPath = missing;
    EXPECT_TRUE(w.traffic.LogTraffic(QStringLiteral("PC"), QStringLiteral("x")));
    w.traffic.CloseTrafficLog();
    ASSERT_TRUE(QDir(missing).removeRecursively());
    EXPECT_FALSE(w.traffic.LogTraffic(QStringLiteral("PC"), QStringLiteral("x")));
    // A success in between resets the report, so the same folder failing again is counted a second
    // time.
    EXPECT_EQ(w.loggedCount(QStringLiteral(" ALARM: Datei >>") + missing), 2);
}

TEST_F(TrafficLogTest, WriteErrorOnAnOpenLogDoesNotStopTheDispatcher)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // The log file name the first entry will use, pointing at a device that is always full.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), w.dir.filePath(QStringLiteral("KT3_20261209140307.txt"))));
    w.state.ProgPara.PDebug = true;
    AddOrder(w.state, WinMain, QStringLiteral("GID"), 3);
    ASSERT_TRUE(w.runUntilWrites(1));
    // Opening the link to /dev/full succeeds, so the log counts as open, but every write to it
    // fails.
    EXPECT_TRUE(w.traffic.isOpen());
    EXPECT_FALSE(w.traffic.LogTraffic(QStringLiteral("PC"), QStringLiteral("x")));
    w.port.feed("TID;1;00392\r\n");
    w.dispatcher.tick();
    ASSERT_EQ(w.calls.size(), 1u);
    // The reply still completes the order despite the failing log writes.
    EXPECT_EQ(w.calls[0].status, OrderDone);
}

TEST_F(TrafficLogTest, AppendRoutinesWriteSingleLines)
{
    // A bare file name lands in the test's folder, as the read-back below shows.
    EXPECT_TRUE(w.traffic.AppendLogLine(QStringLiteral("run.log"), QStringLiteral("erste")));
    EXPECT_TRUE(w.traffic.AppendStampedLine(QStringLiteral("run.log"), QStringLiteral("zweite")));
    const QString elsewhere = w.dir.filePath(QStringLiteral("sub.log"));
    EXPECT_TRUE(w.traffic.AppendLogLine(elsewhere, QStringLiteral("mit Pfad")));
    EXPECT_FALSE(w.traffic.AppendLogLine(w.dir.filePath(QStringLiteral("fehlt/x.log")), QStringLiteral("nie")));

    QFile f(w.dir.filePath(QStringLiteral("run.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line ends in CR LF. The stamped form puts the date, ";", the time with milliseconds
    // after a comma, two blanks and ";" before the text.
    EXPECT_EQ(f.readAll(), QByteArray("erste\r\n09.12.2026;14:03:07,250  ;zweite\r\n"));
    QFile g(elsewhere);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("mit Pfad\r\n"));
    EXPECT_TRUE(w.messages.lines().empty()); // failures are silent
}

} // namespace
} // namespace kt350::test
