#pragma once

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/prctl.h>

namespace kt350::test {

// kt350-sim as a process of its own (from KT350_TEST_BIN_DIR), on the pseudo-terminal it names
// on its first line. It ends with the test: continued if it was stopped, then terminated, and
// the kernel ends it too when the test program itself crashes.
struct SimProcess {
    static constexpr int kWaitMs = 20000;
    QProcess process;
    QString pty;

    bool start(const QStringList &args)
    {
        const QString bin = qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350-sim");
        if (!QFileInfo(bin).isExecutable())
            return false;
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process.start(bin, args);
        if (!process.waitForStarted(kWaitMs))
            return false;
        const QDeadlineTimer deadline(kWaitMs);
        while (!process.canReadLine() && process.waitForReadyRead(int(deadline.remainingTime()))) {
        }
        if (!process.canReadLine())
            return false;
        pty = QString::fromLocal8Bit(process.readLine()).trimmed();
        return pty.startsWith(QLatin1String("/dev/"));
    }
    void signal(int sig) const { ::kill(pid_t(process.processId()), sig); }
    ~SimProcess()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        signal(SIGCONT);
        process.terminate();
        if (!process.waitForFinished(kWaitMs))
            process.kill();
    }
};

} // namespace kt350::test
