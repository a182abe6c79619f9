// The firmware upgrade of the whole program against the simulated instrument: the instrument
// fetches the firmware over loopback from the program's own TFTP server on a high port.

#include "app/MainWindowFixture.h"

#include "app/settings/SystemConfigWindow.h"
#include "core/UiText.h"
#include "link/SystemNetworkProbe.h"
#include "settings/SystemConfigTables.h"
#include "settings/UpgradeProcedure.h"

#include <QAbstractButton>
#include <QDir>
#include <QHostAddress>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUdpSocket>

using namespace kt350;
using namespace kt350::testing;

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

// A UDP port on loopback that nobody holds right now.
quint16 FreeUdpPort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress))
        return 0;
    return probe.localPort();
}

// What this machine allows for the echo test: the code of one echo to 127.0.0.1.
int EchoToLoopback()
{
    SystemNetworkProbe probe;
    int code = probe.StartEcho(kLoopback);
    if (code != EchoPending)
        return code;
    const bool answered = QTest::qWaitFor([&] { return (code = probe.PollEcho()) != EchoPending; },
                                          UpgradeProcedure::kEchoTimeoutMs);
    return answered ? code : EchoTimedOut;
}

class UpgradeWindowTest : public MainWindowFixture {
protected:
    // The program (expert switch: no warning before the window) with its TFTP server on a free
    // loopback port that the instrument fetches from; a firmware image for the KT350V2.
    void startProgram(sim::SimOptions options, int language)
    {
        tftpPort = FreeUdpPort();
        ASSERT_NE(tftpPort, 0);
        options.tftpPort = tftpPort;
        writeSettings(QStringLiteral("ServiceFunc=1\r\n"));
        if (language != 0) {
            // A first run writes the complete settings file, in which the language is then
            // chosen: a file with keys missing is reported and its language not applied.
            createWorld(options);
            window = std::make_unique<MainWindow>(*world, windowOptions({QStringLiteral("-c"), iniPath()}));
            window->show();
            window->CloseWithoutQuestion();
            ASSERT_TRUE(chooseLanguageInSettingsFile(language));
        }
        createWorld(options);
        world->tftp.setAddress(QHostAddress::LocalHost);
        world->tftp.setPort(tftpPort);
        MainWindow::Options o = windowOptions({QStringLiteral("-c"), iniPath(), QStringLiteral("Technik")});
        o.programPath = qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350");
        window = std::make_unique<MainWindow>(*world, o);
        window->show();
        ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().DeviceType == 1; }));

        QByteArray image(3000, 'x');
        image += "VERSION=1.2.0";
        QFile file(QDir(dir.path()).filePath(QStringLiteral("KT350V2.bin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(image);
        file.close();
        state().ProgPara.PUpdatePath = dir.path();

        window->action(QStringLiteral("btnSysConf"))->trigger();
        for (QMdiSubWindow *sub : window->mdiArea().subWindowList())
            if (auto *found = qobject_cast<SystemConfigWindow *>(sub->widget()))
                view = found;
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitFor([&] { return !view->systemLogic().engine().readAllRunning() && state().QueueDrained(); }));
        view->pages()->setCurrentIndex(int(ScPage::Upgrade));
    }

    QLineEdit *edit(Sc which) const { return static_cast<QLineEdit *>(view->widget(which)); }
    // A mouse click, as the operator gives it: "Start" is an LED button, not a push button.
    void click(Sc button) const { QTest::mouseClick(view->widget(button), Qt::LeftButton); }
    QString setting(const char *key, int field) const
    {
        return instrument->model().settings().value(QString::fromLatin1(key), field);
    }

    // The instrument's address and its TFTP server address set to loopback, the latter with
    // "System-IP-Adresse >127.0.0.1< benutzen".
    void everythingOnLoopback()
    {
        edit(Sc::eKTIP)->setText(kLoopback);
        edit(Sc::eNetMask)->setText(QStringLiteral("255.0.0.0"));
        edit(Sc::eGateWay)->setText(QStringLiteral("0.0.0.0"));
        click(Sc::btnSetIP);
        ASSERT_TRUE(waitFor([&] { return setting("TSN", 0) == kLoopback && state().QueueDrained(); }));
        auto *own = static_cast<QAbstractButton *>(view->widget(Sc::btnEigeneIP));
        ASSERT_TRUE(waitFor([&] { return own->text().contains(QStringLiteral(">127.0.0.1<")); }))
            << own->text().toStdString();
        EXPECT_FALSE(own->isHidden());
        own->click();
        ASSERT_TRUE(waitFor([&] { return setting("TSU;1", 0) == kLoopback && state().QueueDrained(); }));
    }

    QStringList results() const
    {
        QStringList out;
        for (int i = 0; i < view->upgradeSteps()->topLevelItemCount(); ++i)
            out << view->upgradeSteps()->topLevelItem(i)->text(1);
        return out;
    }
    void screenshot(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("KT350_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QCoreApplication::processEvents();
        view->parentWidget()->grab().save(QStringLiteral("%1/%2.png").arg(folder, name));
    }

    quint16 tftpPort = 0;
    SystemConfigWindow *view = nullptr;
};

class UpgradeInLanguage : public UpgradeWindowTest, public ::testing::WithParamInterface<int> {
};

TEST_P(UpgradeInLanguage, UpgradesTheInstrumentOverLoopback)
{
    const int echo = EchoToLoopback();
    ASSERT_TRUE(echo == EchoReceived || echo == EchoImpossible) << "echo to 127.0.0.1 gave " << echo;
    const QString tag = GetParam() == 0 ? QStringLiteral("de") : QStringLiteral("en");
    startProgram(quickInstrument(sim::DeviceKind::KT350V2), GetParam());
    if (GetParam() == 1) {
        ASSERT_EQ(UiText("Schritt"), QStringLiteral("Step")) << "the English module of the build tree was not loaded";
    }
    everythingOnLoopback();
    const QString firmwareBefore = instrument->model().identity().firmware;

    click(Sc::bntUpgrade);
    EXPECT_TRUE(waitFor([&] { return world->upgrade.state >= 50; }, 5000));
    screenshot(tag + QStringLiteral("-upgrade-running"));
    ASSERT_TRUE(waitFor([&] { return world->upgrade.state == 0; }, 30000));

    const QString ok = UiText("ok");
    const QString network = echo == EchoReceived ? ok : UiText("Nicht durchgeführt");
    EXPECT_EQ(results(), (QStringList{ok, ok, ok, network, ok, ok}));
    EXPECT_TRUE(world->tftp.TransferDone);
    EXPECT_EQ(view->systemLogic().engine().statusText(), UiText("Firmwareupgrade durchgeführt"));
    EXPECT_EQ(instrument->model().identity().firmware, QStringLiteral("1.2.0")) << "was " << firmwareBefore.toStdString();
    EXPECT_TRUE(view->widget(Sc::bntUpgrade)->isEnabled());
    screenshot(tag + QStringLiteral("-upgrade-done"));
}

INSTANTIATE_TEST_SUITE_P(GermanAndEnglish, UpgradeInLanguage, ::testing::Values(0, 1));

TEST_F(UpgradeWindowTest, AFetchThatBreaksOffEndsAtTheTransferDeadline)
{
    sim::SimOptions options = quickInstrument(sim::DeviceKind::KT350V2);
    options.failFetch = true;
    startProgram(options, 0);
    everythingOnLoopback();
    const QString firmwareBefore = instrument->model().identity().firmware;

    click(Sc::bntUpgrade);
    // The instrument breaks the transfer off; the server reports it, the procedure still waits.
    const QString incomplete = QStringLiteral(" ALARM: Firmwareupgrade nicht (komplett) durchgeführt");
    const auto reported = [&] {
        for (const SysMessageLine &line : world->messages.lines())
            if (line.text.endsWith(incomplete))
                return true;
        return false;
    };
    ASSERT_TRUE(waitFor(reported));
    EXPECT_EQ(world->upgrade.state, 60);
    EXPECT_FALSE(world->tftp.TransferDone);
    clock.skipSeconds(UpgradeProcedure::kTransferWaitSeconds);
    ASSERT_TRUE(waitFor([&] { return world->upgrade.state == 0; }));
    EXPECT_EQ(results().last(), QStringLiteral("Fehler"));
    EXPECT_EQ(view->systemLogic().engine().statusText(), QStringLiteral("Firmwareupgrade nicht gestartet!"));
    EXPECT_EQ(instrument->model().identity().firmware, firmwareBefore);
    EXPECT_EQ(setting("TSU;0", 1), QStringLiteral("1")) << "the instrument reports the failed upgrade";
    screenshot(QStringLiteral("de-upgrade-failed"));
}

} // namespace
