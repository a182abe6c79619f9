// The firmware-upgrade procedure of the system configuration window, on the manual clock with a
// fake network and an instrument that answers from a table.

#include "SystemConfigWorld.h"

#include "settings/UpgradeProcedure.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <algorithm>
#include <functional>
#include <map>

using namespace kt350;
using namespace kt350::test;

namespace {

const QString kOk = QStringLiteral("ok");
const QString kFault = QStringLiteral("Fehler");
const QString kSkipped = QStringLiteral("Nicht durchgeführt");
const QString kNotStarted = QStringLiteral("Firmwareupgrade nicht gestartet!");

struct UpgradeWorld : SystemWindow {
    QTemporaryDir firmware;
    // The instrument's answers to the procedure's reads; a command without an entry stays
    // unanswered.
    std::map<QString, QString> answers{
        {QStringLiteral("GSN"), QStringLiteral("TSN;192.168.1.50;255.255.255.0;192.168.1.1")},
        {QStringLiteral("GSU;0"), QStringLiteral("TSU;0;0;0;1")},
        {QStringLiteral("GSU;1"), QStringLiteral("TSU;1;192.168.1.200")},
    };
    QStringList upgradeOrders; // what the procedure sent, in order

    // A firmware file for the KT350V2, the server on a free loopback port, the window open online.
    void prepare()
    {
        QFile file(QDir(firmware.path()).filePath(QStringLiteral("KT350V2.bin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("firmware");
        file.close();
        state.ProgPara.PUpdatePath = firmware.path();
        world.tftp.setAddress(QHostAddress::LocalHost);
        world.tftp.setPort(0); // any free port
        show(DeviceKT350V2, 112, true);
        drainQueue();
    }

    int upgradeState() const { return world.upgrade.state; }

    // One 30 ms tick; the instrument answers what is queued when it has an answer.
    void tick()
    {
        clock.advanceMs(30);
        logic.Tick();
        const QStringList orders = sent();
        upgradeOrders << orders;
        bool answeredAll = true;
        for (size_t i = 0; i < state.OrderQueue.size(); ++i) {
            QString command = QString::fromLatin1(state.OrderQueue[i].TXData);
            command.chop(8);
            const auto answer = answers.find(command);
            if (answer == answers.end()) {
                answeredAll = false;
                continue;
            }
            logic.HandleReply(OrderDone, answer->second, state.OrderQueue[i].TXTag);
        }
        if (answeredAll)
            drainQueue();
    }
    // Ticks until the procedure is idle again or `seconds` have passed.
    void runFor(double seconds)
    {
        const TDateTime end = clock.now() + seconds * kSecond;
        while (clock.now() < end && (upgradeState() != 0 || upgradeOrders.isEmpty())) {
            tick();
            if (upgradeState() == 0)
                break;
        }
    }
    void start()
    {
        c(Sc::bntUpgrade).userClick();
        upgradeOrders.clear();
    }
    // The red lines of the message log (time stamp and prefix in front).
    QStringList errors() const
    {
        QStringList out;
        for (const SysMessageLine &line : world.messages.lines())
            if (line.colour == colors::Red)
                out << line.text;
        return out;
    }
    // The red lines are the expected texts, in order.
    void expectErrors(const QStringList &texts) const
    {
        const QStringList lines = errors();
        EXPECT_EQ(lines.size(), texts.size()) << lines.join(QLatin1Char('|')).toStdString();
        for (qsizetype i = 0; i < std::min(lines.size(), texts.size()); ++i)
            EXPECT_TRUE(lines[i].endsWith(texts[i])) << lines[i].toStdString() << " <> " << texts[i].toStdString();
    }
};

struct UpgradeFixture : ::testing::Test, UpgradeWorld {
    void SetUp() override { prepare(); }
};

TEST_F(UpgradeFixture, AllStepsPassAndTheTransferEndsIt)
{
    start();
    EXPECT_TRUE(logic.NeedsTick());
    tick();
    EXPECT_EQ(upgradeState(), 20);
    EXPECT_EQ(upgradeOrders, (QStringList{QStringLiteral("GSN"), QStringLiteral("GSU;0"), QStringLiteral("GSU;1")}));
    EXPECT_TRUE(view.upgradeDown);
    EXPECT_FALSE(c(Sc::bntUpgrade).enabled());
    // The instrument's address came with TSN: the own address is looked up towards it.
    EXPECT_EQ(network->asked.back(), QStringLiteral("192.168.1.50"));

    // A second "Start" while it runs changes nothing (the button is disabled, and the click
    // itself is ignored as well).
    logic.StartUpgrade();
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(upgradeState(), 60);
    EXPECT_EQ(network->echoed, QStringList{QStringLiteral("192.168.1.50")});
    EXPECT_EQ(upgradeOrders.last(), QStringLiteral("SMU;1"));
    EXPECT_EQ(upgradeOrders.count(QStringLiteral("GSN")), 1) << "the second start read nothing again";
    EXPECT_TRUE(world.tftp.IsActive()) << "the procedure switched the program's server on";
    EXPECT_EQ(view.results, (QStringList{kOk, kOk, kOk, kOk, kOk, QString()}));
    EXPECT_EQ(view.status, QStringLiteral("Firmwareupgrade gestartet"));

    tick();
    EXPECT_EQ(upgradeState(), 60) << "waits for the transfer";
    world.tftp.TransferDone = true;
    tick();
    EXPECT_EQ(upgradeState(), 0);
    EXPECT_EQ(view.results, (QStringList{kOk, kOk, kOk, kOk, kOk, kOk}));
    EXPECT_EQ(view.selectedStep, int(LineEnd));
    EXPECT_EQ(view.status, QStringLiteral("Firmwareupgrade durchgeführt"));
    EXPECT_FALSE(view.statusError);
    EXPECT_FALSE(view.upgradeDown);
    EXPECT_TRUE(c(Sc::bntUpgrade).enabled());
    EXPECT_FALSE(logic.NeedsTick());
    expectErrors({});
}

TEST(UpgradeProcedure, EachFailureAndEachSkippedCheck)
{
    QUdpSocket taken; // a port another program holds
    ASSERT_TRUE(taken.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    struct Case {
        const char *name;
        std::function<void(UpgradeWorld &)> arrange;
        QStringList results;
        QStringList errors; // red lines, in order
        bool smuSent;
    };
    const Case cases[] = {
        {"device type not known: no file name", [](UpgradeWorld &f) { f.state.DeviceType = DeviceUnknown; },
         {kFault, {}, {}, {}, {}, {}}, {QStringLiteral("Kein Zugriff auf Firmwaredatei!"), kNotStarted}, false},
        {"no file for this type", [](UpgradeWorld &f) { f.state.DeviceType = DeviceKT350; },
         {kFault, {}, {}, {}, {}, {}}, {QStringLiteral("Kein Zugriff auf Firmwaredatei!"), kNotStarted}, false},
        {"no answer to the reads", [](UpgradeWorld &f) { f.answers.erase(QStringLiteral("GSU;1")); },
         {kOk, {}, {}, {}, {}, {}}, {QStringLiteral("Keine Antwort vom KT350!"), kNotStarted}, false},
        {"server port taken",
         [&taken](UpgradeWorld &f) { f.world.tftp.setPort(taken.localPort()); },
         {kOk, kFault, {}, {}, {}, {}},
         {QStringLiteral("TFTP-Server ist nicht aktiviert!"),
          QStringLiteral("UDP-Port %1 ist schon belegt (läuft ein anderer TFTP-Server?).").arg(taken.localPort()), kNotStarted},
         false},
        {"no hardware enable",
         [](UpgradeWorld &f) { f.answers[QStringLiteral("GSU;0")] = QStringLiteral("TSU;0;0;0;0"); },
         {kOk, kOk, kFault, {}, {}, {}}, {QStringLiteral("Freigabe für Firmwareupgrade fehlt"), kNotStarted}, false},
        {"destination unreachable", [](UpgradeWorld &f) { f.network->answer = EchoUnreachable; },
         {kOk, kOk, kOk, kFault, {}, {}}, {QStringLiteral("Keine Netzwerkverbindung zu KT350! RC: -3"), kNotStarted}, false},
        {"another ICMP answer", [](UpgradeWorld &f) { f.network->answer = EchoOtherAnswer; },
         {kOk, kOk, kOk, kFault, {}, {}}, {QStringLiteral("Keine Netzwerkverbindung zu KT350! RC: -2"), kNotStarted}, false},
        {"no echo within 3 s", [](UpgradeWorld &f) { f.network->answer = EchoPending; },
         {kOk, kOk, kOk, kFault, {}, {}}, {QStringLiteral("Keine Netzwerkverbindung zu KT350! RC: -1"), kNotStarted}, false},
        {"no transfer within 20 s", [](UpgradeWorld &) {},
         {kOk, kOk, kOk, kOk, kOk, kFault},
         {QStringLiteral("Firmwareupgrade nicht (komplett) durchgeführt"), kNotStarted}, true},
        // Not failures: the instrument fetches from another computer, the echo test is not allowed.
        {"instrument fetches from another server",
         [](UpgradeWorld &f) { f.answers[QStringLiteral("GSU;1")] = QStringLiteral("TSU;1;10.0.0.9"); },
         {kOk, kSkipped, kOk, kOk, kOk, kFault},
         {QStringLiteral("Firmwareupgrade nicht (komplett) durchgeführt"), kNotStarted}, true},
        {"echo test impossible", [](UpgradeWorld &f) { f.network->startCode = EchoImpossible; },
         {kOk, kOk, kOk, kSkipped, kOk, kFault},
         {QStringLiteral("Netzwerktest systembedingt nicht möglich, starten Sie das Programm als Administrator"),
          QStringLiteral("Firmwareupgrade nicht (komplett) durchgeführt"), kNotStarted},
         true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        UpgradeWorld f;
        f.prepare();
        k.arrange(f);
        f.start();
        f.runFor(30);
        EXPECT_EQ(f.upgradeState(), 0);
        EXPECT_EQ(f.view.results, k.results);
        f.expectErrors(k.errors);
        EXPECT_EQ(f.upgradeOrders.contains(QStringLiteral("SMU;1")), k.smuSent);
        EXPECT_EQ(f.view.status, kNotStarted);
        EXPECT_FALSE(f.view.upgradeDown);
        EXPECT_TRUE(f.c(Sc::bntUpgrade).enabled());
        // The server is on after every failure from the server check on, except when it could not be.
        if (k.results[1] == kOk) {
            EXPECT_TRUE(f.world.tftp.IsActive());
        }
    }
}

TEST(UpgradeProcedure, DeadlinesCountOnTheClockFromTheStartOfTheirWait)
{
    struct Case {
        const char *name;
        std::function<void(UpgradeWorld &)> arrange;
        int waitingState;
        double seconds; // the wait ends after this long in that state
    };
    const Case cases[] = {
        {"reads", [](UpgradeWorld &f) { f.answers.clear(); }, 20, 5},
        {"echo", [](UpgradeWorld &f) { f.network->answer = EchoPending; }, 40, 3},
        {"transfer", [](UpgradeWorld &) {}, 60, 20},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        UpgradeWorld f;
        f.prepare();
        k.arrange(f);
        f.start();
        TDateTime entered = 0;
        const TDateTime giveUp = f.clock.now() + 60 * kSecond;
        while (f.upgradeState() != 0 && f.clock.now() < giveUp) {
            const int before = f.upgradeState();
            f.tick();
            if (f.upgradeState() == k.waitingState && before != k.waitingState)
                entered = f.clock.now();
            if (f.upgradeState() == 0)
                break;
        }
        ASSERT_GT(entered, 0);
        const double waited = (f.clock.now() - entered) / kSecond;
        EXPECT_GT(waited, k.seconds);
        EXPECT_LT(waited, k.seconds + 0.1);
    }
}

TEST_F(UpgradeFixture, ClosingTheWindowKeepsTheRunAndItsDeadline)
{
    start();
    for (int i = 0; i < 6 && upgradeState() != 60; ++i)
        tick();
    ASSERT_EQ(upgradeState(), 60);
    // A new window over the same world: the button stays held down, the run goes on.
    FakeView second;
    SystemConfigLogic reopened{world, second};
    reopened.Shown();
    drainQueue();
    EXPECT_TRUE(second.upgradeDown);
    EXPECT_FALSE(second[Sc::bntUpgrade].enabled());
    reopened.SetOnOffLine(true);
    EXPECT_FALSE(second[Sc::bntUpgrade].enabled()) << "not enabled again while it runs";
    clock.advanceSeconds(21);
    reopened.Tick();
    EXPECT_EQ(upgradeState(), 0);
    EXPECT_EQ(second.results[LineEnd - 1], kFault);
    EXPECT_TRUE(second[Sc::bntUpgrade].enabled());
}

TEST_F(UpgradeFixture, OwnAddressButtonAndTheSettingsActions)
{
    // Shown with the address towards the instrument, e.g. 192.168.1.200.
    EXPECT_TRUE(c(Sc::btnEigeneIP).visible());
    EXPECT_EQ(c(Sc::btnEigeneIP).text(), QStringLiteral("System-IP-Adresse >192.168.1.200< benutzen"));
    c(Sc::eTFTPIP).textValue = QStringLiteral("10.0.0.9");
    sent();
    c(Sc::btnEigeneIP).userClick();
    EXPECT_EQ(c(Sc::eTFTPIP).text(), QStringLiteral("192.168.1.200"));
    EXPECT_EQ(sent(), QStringList{QStringLiteral("SSU;1;192.168.1.200")});

    // A new instrument address: looked up again towards it.
    network->ownAddress = QStringLiteral("10.1.2.3");
    logic.HandleReply(OrderDone, QStringLiteral("TSN;10.1.2.50;255.255.255.0;10.1.2.1"), sysconf::GSN);
    EXPECT_EQ(network->asked.back(), QStringLiteral("10.1.2.50"));
    EXPECT_EQ(c(Sc::btnEigeneIP).text(), QStringLiteral("System-IP-Adresse >10.1.2.3< benutzen"));

    // No address at all: no button.
    network->ownAddress.clear();
    logic.InitFormVC();
    EXPECT_FALSE(c(Sc::btnEigeneIP).visible());

    // A TFTP address that is none turns red and is not sent.
    c(Sc::eTFTPIP).textValue = QStringLiteral("10.0.0");
    c(Sc::btnSetTFTPIP).userClick();
    EXPECT_EQ(c(Sc::eTFTPIP).color(), colors::Red);
    EXPECT_TRUE(sent().isEmpty());
}

TEST(UpgradeFiles, FileNameByDeviceType)
{
    EXPECT_EQ(FirmwareFileName(DeviceKT350), QStringLiteral("KT350.bin"));
    EXPECT_EQ(FirmwareFileName(DeviceKT350V2), QStringLiteral("KT350V2.bin"));
    EXPECT_EQ(FirmwareFileName(DevicePreampTester), QStringLiteral("preamp.bin"));
    EXPECT_TRUE(FirmwareFileName(DeviceUnknown).isEmpty());
}

} // namespace
