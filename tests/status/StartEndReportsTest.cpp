// What the main window's logic tells the operator about its settings file at start and end.
#include "FakeMainView.h"
#include "FakeStatusView.h"
#include "status/MainWindowLogic.h"
#include "support/FakeSerialPort.h"
#include "support/PermissionsBind.h"
#include "tftp/TftpWire.h"
#include "tftp/UdpWait.h"
#include "world/ProgramWorld.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace kt350;

namespace {

// A fixture without child windows. It sets no settings path, so each test picks its file through
// -c or falls back to KT350.INI in the folder given to the logic.
struct StartEnd : ::testing::Test {
    QTemporaryDir dir;
    ManualClock clock;
    FakeSerialPort port;
    ProgramWorld world{port, clock};
    FakeMainView view;
    FakeStatusView statusView;
    MainWindowLogic logic{world, view, statusView, dir.path()};

    StartEnd() { world.state.ProgDir = dir.path() + QLatin1Char('/'); }
    // The text must follow " ALARM: " directly, which is stricter than the other fixture's count,
    // where both strings may appear anywhere.
    int alarms(const QString &text) const
    {
        int n = 0;
        for (const auto &line : world.messages.lines())
            n += line.text.contains(QStringLiteral(" ALARM: ") + text) ? 1 : 0;
        return n;
    }
};

TEST_F(StartEnd, SettingsThatCannotBeSavedAtTheEndAreReportedWithPathAndReason)
{
    const QString folder = dir.filePath(QStringLiteral("einstellungen"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString ini = folder + QStringLiteral("/KT350.INI");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\r\nSerialPort=COM3\r\n");
    file.close();
    // -c names the settings file the run uses from then on.
    logic.ReadCommandLine({QStringLiteral("-c"), ini});
    logic.Shown();
    ASSERT_TRUE(QFile::exists(ini));

    ASSERT_TRUE(QDir(folder).removeRecursively()); // the folder is gone by the end
    logic.Shutdown();
    // SaveFailure is the reason the end could not save. It names the file and the cause, and the
    // same text is logged exactly once as an alarm.
    const QString failure = logic.SaveFailure();
    EXPECT_TRUE(failure.contains(ini)) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("existiert nicht"))) << failure.toStdString();
    EXPECT_EQ(alarms(failure), 1);
}

TEST_F(StartEnd, AFileWithoutSettingsIsKeptAndTheEndSaysSo)
{
    const QString foreign = dir.filePath(QStringLiteral("messung.txt"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Datum;Zeit;Ionen\r\n");
    file.close();
    logic.ReadCommandLine({QStringLiteral("-c"), foreign});
    logic.Shown();
    // Shown tells the operator once that the named file holds no settings, using the text that
    // ForeignFileText builds.
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages.front().contains(ForeignFileText(foreign)));
    logic.Shutdown();
    // At the end the same text becomes the save failure, and the file's bytes are left as they
    // were.
    EXPECT_EQ(logic.SaveFailure(), ForeignFileText(foreign));
    QFile again(foreign);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("Datum;Zeit;Ionen\r\n"));
}

// A settings file that cannot be read at start is named with its reason once at start; by the
// end it can be read and written again, and still the run's defaults do not go over it: the end
// says why it was not saved.
TEST_F(StartEnd, AFileThatCouldNotBeReadIsNotOverwrittenAndBothEndsSaySo)
{
    const QString ini = dir.filePath(QStringLiteral("KT350.INI"));
    const QByteArray content = "[General]\r\nSerialPort=SIM\r\nDebug=1\r\n\r\n[FileAndPath]\r\nMeasuresPath=/daten\r\n\r\n";
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Removing every permission makes the file unreadable to a thread that has no override
    // capabilities.
    ASSERT_TRUE(file.setPermissions({}));
    logic.ReadCommandLine({QStringLiteral("-c"), ini});
    {
        // Only Shown runs while the capabilities are given up, so the read at start fails but the
        // rest of the test runs with normal rights.
        const kt350::test::PermissionsBind bound;
        if (!bound.ok())
            GTEST_SKIP() << "this thread cannot give up the capabilities that override file permissions";
        logic.Shown();
    }
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages.front().contains(ini));
    EXPECT_TRUE(view.messages.front().contains(QStringLiteral("keine Leseberechtigung"))) << view.messages.front().toStdString();

    // With read and write restored, a refused save can only come from the failed read at start,
    // not from the file's current rights.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    logic.Shutdown();
    const QString failure = logic.SaveFailure();
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Einstellungen nicht gespeichert: "))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(ini));
    EXPECT_EQ(alarms(failure), 1);
    EXPECT_EQ(view.messages.size(), 1) << "said once at start";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

TEST_F(StartEnd, AMissingFileNamedWithDashCIsNamedWithTheFileUsedInstead)
{
    const QString missing = dir.filePath(QStringLiteral("fehlt.ini"));
    // The missing file is not created; the fallback KT350.INI in the folder is created and used
    // instead.
    logic.ReadCommandLine({QStringLiteral("-c"), missing});
    logic.Shown();
    const QString used = dir.filePath(QStringLiteral("KT350.INI"));
    EXPECT_EQ(alarms(QStringLiteral("Einstellungsdatei >>%1<< nicht gefunden; verwendet wird >>%2<<.").arg(missing, used)), 1);
    EXPECT_TRUE(QFile::exists(used));
    EXPECT_FALSE(QFile::exists(missing));
    logic.Shutdown();
    // An empty SaveFailure means the end saved normally to the fallback file.
    EXPECT_TRUE(logic.SaveFailure().isEmpty());
}

TEST_F(StartEnd, TheFirmwareServerFollowsItsSettingAndTheTickDrivesItsTransfers)
{
    const QString ini = dir.filePath(QStringLiteral("KT350.INI"));
    // Truncate ensures that a rewrite with the flag off leaves no rest of the earlier content.
    auto writeSettings = [&](bool tftp) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[General]\r\nSerialPort=COM3\r\nTFTPServer=%1\r\n[FileAndPath]\r\nUpdatePath=%2\r\n")
                       .arg(tftp ? 1 : 0)
                       .arg(dir.path())
                       .toLocal8Bit());
    };
    writeSettings(true);
    QFile firmware(dir.filePath(QStringLiteral("KT350.bin")));
    ASSERT_TRUE(firmware.open(QIODevice::WriteOnly));
    // 600 bytes is more than one 512-byte block, so the transfer is still running after the first
    // block.
    firmware.write(test::Pattern(600));
    firmware.close();
    world.tftp.setAddress(QHostAddress::LocalHost);
    world.tftp.setPort(0); // any free port instead of 69
    logic.ReadCommandLine({QStringLiteral("-c"), ini});
    logic.Shown();
    ASSERT_TRUE(world.tftp.IsActive());
    EXPECT_EQ(world.messages.lines().back().text.mid(20), QStringLiteral("      : TFTP-Server für Firmwareupgrade ist aktiv."));

    logic.Tick();
    ASSERT_NE(logic.TicksUntilDue(), 1) << "without a transfer the tick may sleep";
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    const QByteArray request = test::Rrq({"KT350.bin", "octet"});
    // A read request for KT350.bin in octet mode. The server answers with data block 1, which
    // holds the first 512 bytes.
    ASSERT_EQ(client.writeDatagram(request, QHostAddress::LocalHost, world.tftp.port()), request.size());
    const QByteArray first = test::Data(1, test::Pattern(512));
    EXPECT_EQ(test::NextDatagram(client).data(), first);
    EXPECT_EQ(logic.TicksUntilDue(), 1) << "the tick must not sleep while a transfer runs";
    // No acknowledgement is sent back, so a second later on the clock the next tick sends block 1
    // again unchanged.
    clock.advanceMs(1000);
    logic.Tick(); // the acknowledgement did not come in time: the block goes again
    EXPECT_EQ(test::NextDatagram(client).data(), first);

    writeSettings(false);
    // Turning the server off in the middle of a transfer logs an alarm that the upgrade was not
    // completed, then the deactivation message.
    logic.ApplySettings(false);
    EXPECT_FALSE(world.tftp.IsActive());
    EXPECT_EQ(alarms(QStringLiteral("Firmwareupgrade nicht (komplett) durchgeführt")), 1);
    EXPECT_EQ(world.messages.lines().back().text.mid(20), QStringLiteral("      : TFTP-Server deaktiviert"));
    logic.Shutdown();
}

} // namespace
