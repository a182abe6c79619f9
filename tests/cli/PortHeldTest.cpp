// A command on a port that a running program holds is refused with a clear message; the same
// command runs once the port is free. kt350-sim serves the instrument on a pseudo-terminal.
#include "link/QtSerialPort.h"
#include "support/CliRunner.h"
#include "support/SimProcess.h"
#include "support/SteadyClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

TEST(PortHeld, ACommandLeavesAPortThatAnotherProgramHolds)
{
    SimProcess sim;
    if (!sim.start({QStringLiteral("--warmup"), QStringLiteral("0")}))
        GTEST_SKIP() << "kt350-sim not available";
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestSettings(dir.path(), sim.pty));
    SteadyClock clock;
    PortRegistry ports;

    // the program holds the port as it does while it runs: open through the serial port
    QtSerialPort program;
    QString error;
    ASSERT_TRUE(program.open(sim.pty, error)) << error.toStdString();
    SelectingSerialPort port(ports);
    const CliRun refused = RunCli({QStringLiteral("status")}, port, clock, dir.path());
    EXPECT_EQ(refused.code, CliNoDevice);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("wird bereits von einem anderen Programm benutzt"))) << refused.err.toStdString();

    ASSERT_TRUE(program.close(error));
    const CliRun free = RunCli({QStringLiteral("status")}, port, clock, dir.path());
    EXPECT_EQ(free.code, CliOk) << free.err.toStdString();
}

} // namespace
} // namespace kt350::test
