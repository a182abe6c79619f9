// kt350-sim: the simulated instrument on a pseudo-terminal.
#include "sim/PtyHost.h"
#include "sim/SimArguments.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

using namespace kt350;
using namespace kt350::sim;

int main(int argc, char **argv)
{
    // SIGINT and SIGTERM are read from a signal descriptor on the event loop, so the
    // program ends through the loop and removes its link.
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGINT);
    sigaddset(&mask, SIGTERM);
    sigprocmask(SIG_BLOCK, &mask, nullptr);
    const int signalFd = signalfd(-1, &mask, SFD_CLOEXEC | SFD_NONBLOCK);

    QCoreApplication app(argc, argv);
    SimCommandLine cmd;
    QString error;
    if (!ParseSimArguments(app.arguments().mid(1), cmd, error)) {
        std::fprintf(stderr, "kt350-sim: %s\n\n%s", qPrintable(error), qPrintable(SimUsageText()));
        return 2;
    }
    if (cmd.help) {
        std::fputs(qPrintable(SimUsageText()), stdout);
        return 0;
    }
    if (signalFd < 0) {
        std::fprintf(stderr, "kt350-sim: signalfd failed\n");
        return 1;
    }

    auto clock = std::make_shared<SystemClock>();
    auto instrument = std::make_shared<SimInstrument>(cmd.options, clock->now());
    PtyHost host(instrument, clock);
    if (!host.open(error)) {
        std::fprintf(stderr, "kt350-sim: %s\n", qPrintable(error));
        return 1;
    }
    // The link exists before the path is printed, so whoever reads the first line can use either.
    bool linked = false;
    if (!cmd.linkPath.isEmpty()) {
        const QFileInfo info(cmd.linkPath);
        if (info.isSymLink())
            QFile::remove(cmd.linkPath);
        linked = QFile::link(host.slavePath(), cmd.linkPath);
        if (!linked)
            std::fprintf(stderr, "kt350-sim: cannot create link %s\n", qPrintable(cmd.linkPath));
    }
    std::printf("%s\n", qPrintable(host.slavePath()));
    std::fflush(stdout);

    QSocketNotifier signalNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [signalFd] {
        signalfd_siginfo info;
        while (::read(signalFd, &info, sizeof info) == ssize_t(sizeof info)) {
        }
        QCoreApplication::quit();
    });

    const int rc = app.exec();
    if (linked)
        QFile::remove(cmd.linkPath);
    ::close(signalFd);
    return rc;
}
