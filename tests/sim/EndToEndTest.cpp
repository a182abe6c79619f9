// kt350-sim through a real pseudo-terminal, driven by the program's own device link:
// serial port, transport, order queue, dispatcher and its event-loop driver.
#include "core/WindowIds.h"
#include "world/ProgramWorld.h"
#include "link/LinkDriver.h"
#include "link/OrderQueue.h"
#include "link/QtSerialPort.h"
#include "link/Telegram.h"
#include "support/SimProcess.h"
#include "support/SteadyClock.h"
#include "sim/SimArguments.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kt350::sim::test {
namespace {

using kt350::test::SimProcess;

constexpr int kWaitMs = 20000;

struct Call {
    int status;
    QString reply;
};

// The program's device link on a real port, with a reply handler that collects calls.
struct Link {
    QTemporaryDir dir;
    SteadyClock clock;
    PortRegistry registry;
    SelectingSerialPort port{registry};
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    SysMessageLog &messages = world.messages;
    SerialTransport &transport = world.transport;
    OrderDispatcher &dispatcher = world.dispatcher;
    LinkDriver driver{transport, dispatcher};
    std::vector<Call> calls;

    explicit Link(const QString &portName)
    {
        state.ProgPara.PDebugPath = dir.path();
        state.ProgPara.PComPort = portName;
        state.WindowOpen[WinMain] = true;
        state.WindowOpen[WinStoredFiles] = true;
        for (int id : {WinMain, WinStoredFiles})
            dispatcher.setReplyHandler(id, [this](int status, const QString &reply, int) {
                calls.push_back({status, reply});
            });
        driver.setEnabled(true);
    }

    // Sends one order and waits for its handler call.
    Call ask(int window, const QString &command)
    {
        const size_t before = calls.size();
        AddOrder(state, window, command, 0);
        driver.wake();
        if (!QTest::qWaitFor([&] { return calls.size() > before; }, kWaitMs))
            return {-1, QString()};
        return calls.back();
    }
};

TEST(SimEndToEnd, IdentificationAndStoredFileReadThroughTheProgramsLink)
{
    SimProcess sim;
    QTemporaryDir linkDir;
    const QString link = linkDir.filePath(QStringLiteral("kt350"));
    ASSERT_TRUE(sim.start({QStringLiteral("--type"), QStringLiteral("kt350v2"), QStringLiteral("--serial"),
                           QStringLiteral("351777"), QStringLiteral("--link"), link}))
        << "kt350-sim not started; KT350_TEST_BIN_DIR=" << qPrintable(qEnvironmentVariable("KT350_TEST_BIN_DIR"));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.pty);

    Link l(link);
    const Call tid = l.ask(WinMain, QStringLiteral("GID"));
    ASSERT_EQ(tid.status, OrderDone) << tid.reply.toStdString();
    EXPECT_EQ(TokenAt(tid.reply, 2), QStringLiteral("351777"));
    EXPECT_EQ(TokenAt(tid.reply, 5), QStringLiteral("KT350V2"));
    EXPECT_TRUE(l.state.DeviceOnline);

    const Call first = l.ask(WinStoredFiles, QStringLiteral("GDF;1"));
    ASSERT_EQ(first.status, OrderDone);
    ASSERT_GT(TokenAt(first.reply, 2).toInt(), 0);
    const QString name = TokenAt(first.reply, 3);
    const int records = TokenAt(first.reply, 4).toInt();
    ASSERT_GT(records, 0);

    Call r = l.ask(WinStoredFiles, QStringLiteral("GDR;1;") + name);
    ASSERT_EQ(r.status, OrderDone);
    EXPECT_TRUE(r.reply.contains(QStringLiteral("Date")));
    int data = 0;
    while (r.status == OrderDone && TokenAt(r.reply, 2).toInt() > 0 && data <= records) {
        r = l.ask(WinStoredFiles, QStringLiteral("GDR;0;g"));
        data += TokenAt(r.reply, 2).toInt() > 0 ? 1 : 0;
    }
    EXPECT_EQ(r.reply, QStringLiteral("TDR;0;"));
    EXPECT_EQ(data, records);

    sim.process.terminate();
    ASSERT_TRUE(sim.process.waitForFinished(kWaitMs));
    EXPECT_EQ(sim.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the link is removed on exit";
}

// A pulled cable, without any order on its way and without cyclic status reading: the link goes
// offline on its own as soon as the instrument's side is gone, and comes back online on its own
// when the instrument is there again under the same port name.
TEST(SimEndToEnd, KilledAndRestartedInstrumentTakesTheLinkOfflineAndBackOnline)
{
    QTemporaryDir linkDir;
    const QString link = linkDir.filePath(QStringLiteral("kt350"));
    const QStringList args{QStringLiteral("--link"), link};
    auto sim = std::make_unique<SimProcess>();
    ASSERT_TRUE(sim->start(args)) << "kt350-sim not started";

    Link l(link);
    std::vector<bool> switches;
    l.dispatcher.setOnlineStateHandler([&](bool online) { switches.push_back(online); });
    ASSERT_EQ(l.ask(WinMain, QStringLiteral("GID")).status, OrderDone);
    ASSERT_TRUE(l.state.DeviceOnline);
    const size_t callsOnline = l.calls.size();

    sim->process.kill(); // no chance to clean up: the link stays and points nowhere
    ASSERT_TRUE(sim->process.waitForFinished(kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l.state.DeviceOnline; }, kWaitMs));
    EXPECT_FALSE(l.transport.PortIsOpen());
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(l.calls.size(), callsOnline); // nothing was sent to find out
    // while it is away the port is tried again and again, with its failure reported once
    const QString lost = l.transport.LastPortError;
    EXPECT_TRUE(lost.contains(QStringLiteral("unterbrochen")) && lost.contains(link)) << lost.toStdString();
    QTest::qWait(1200);
    EXPECT_FALSE(l.state.DeviceOnline);
    int alarms = 0;
    for (const auto &line : l.messages.lines())
        alarms += line.text.contains(QLatin1String(" ALARM: ")) ? 1 : 0;
    EXPECT_EQ(alarms, 2) << "the loss and the first failed reopening, not every retry";


    sim = std::make_unique<SimProcess>();
    ASSERT_TRUE(sim->start(args)) << "kt350-sim not restarted";
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.state.DeviceOnline; }, kWaitMs));
    EXPECT_EQ(switches, (std::vector<bool>{true, false, true}));
    ASSERT_GT(l.calls.size(), callsOnline);
    EXPECT_EQ(l.calls.back().status, OrderDone);
    EXPECT_TRUE(l.calls.back().reply.startsWith(QLatin1String("TID;"))) << l.calls.back().reply.toStdString();
}

TEST(SimEndToEnd, HelpListsTheSwitches)
{
    QProcess p;
    p.start(qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350-sim"), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(kWaitMs));
    const QString text = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0);
    // Each switch of the parser's table has its line, with its value placeholder, and the
    // parser takes the name as a switch; no other switch is listed.
    const QList<SimSwitchInfo> switches = SimSwitches();
    ASSERT_FALSE(switches.isEmpty());
    QStringList listed;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("  --")))
            listed << line.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const SimSwitchInfo &sw : switches) {
        SCOPED_TRACE(sw.name.toStdString());
        const QString usage = sw.value.isEmpty() ? sw.name : sw.name + QLatin1Char(' ') + sw.value;
        EXPECT_TRUE(text.contains(QStringLiteral("  ") + usage + QLatin1Char(' ')));
        EXPECT_TRUE(listed.contains(sw.name));
        SimCommandLine c;
        QString error;
        ParseSimArguments({sw.name}, c, error);
        EXPECT_FALSE(error.startsWith(QLatin1String("unknown switch")));
    }
    EXPECT_EQ(listed.size(), switches.size()) << listed.join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace kt350::sim::test
