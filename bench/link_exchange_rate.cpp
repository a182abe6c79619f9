// Request/reply exchanges per second through the whole device link (queue, dispatcher, transport,
// Qt serial port) to an instrument stand-in on a pseudo-terminal that answers at once.
#include "world/ProgramWorld.h"
#include "link/LinkDriver.h"
#include "link/OrderQueue.h"
#include "link/QtSerialPort.h"
#include "link/Telegram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Reads request lines on the master side and answers every one at once.
void Peer(int master, std::atomic<bool> &stop)
{
    // The reply is framed once, before the loop, and the same identification reply goes back for
    // every request, whatever was asked.
    const QByteArray reply = kt350::FrameTelegram(QStringLiteral("TID;4711;1.2.3;0;"));
    // Holds bytes read but not yet ended by CR LF, so a request split over two reads is answered
    // only once its line end arrives.
    QByteArray pending;
    char buf[512];
    while (!stop.load()) {
        pollfd p{master, POLLIN, 0};
        // The 50 ms timeout lets the loop notice the stop flag within about 50 ms even when no
        // request comes.
        if (poll(&p, 1, 50) <= 0)
            continue;
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0)
            continue;
        pending.append(buf, n);
        qsizetype end;
        // One reply per CR LF found: a read holding three whole requests sends three replies, and
        // a trailing partial line stays in pending.
        while ((end = pending.indexOf("\r\n")) >= 0) {
            pending.remove(0, end + 2);
            (void)!::write(master, reply.constData(), static_cast<size_t>(reply.size()));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace kt350;
    const int exchanges = argc > 1 ? std::atoi(argv[1]) : 500;

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    // The slave side is opened here only to make the line raw, so bytes pass without echo or
    // line-end translation.
    if (int fd = ::open(ptsname(master), O_RDWR | O_NOCTTY); fd >= 0) {
        termios tio{};
        tcgetattr(fd, &tio);
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
        ::close(fd);
    }

    SystemClock clock;
    PortRegistry registry;
    SelectingSerialPort port(registry);
    ProgramWorld world(port, clock);
    ProgramState &state = world.state;
    state.ProgPara.PComPort = slave;
    state.WindowOpen[WinMain] = true;
    SerialTransport &transport = world.transport;
    OrderDispatcher &dispatcher = world.dispatcher;
    int done = 0;
    int failed = 0;
    QEventLoop loop;
    // Every reply counts, valid or not; the loop quits once the count reaches the number of orders
    // queued.
    dispatcher.setReplyHandler(WinMain, [&](int status, const QString &, int) {
        ++done;
        failed += status == OrderDone ? 0 : 1;
        if (done == exchanges)
            loop.quit();
    });
    LinkDriver driver(transport, dispatcher);
    if (!transport.ConnectPort()) {
        std::fprintf(stderr, "port: %s\n", qPrintable(transport.LastPortError));
        return 1;
    }

    std::atomic<bool> stop{false};
    std::thread peer(Peer, master, std::ref(stop));

    QElapsedTimer elapsed;
    elapsed.start();
    // All orders are queued before the driver is enabled, so the timed span covers queueing plus
    // the exchanges running back to back.
    for (int i = 0; i < exchanges; ++i)
        AddOrder(state, WinMain, QStringLiteral("GID"), i);
    driver.setEnabled(true);
    // If replies stop coming, this bound still ends the loop after 120 s, and done stays below
    // exchanges.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    // For example, 500 exchanges in 5.5 s gives 90.9 per second, against the 100 per second that a
    // 10 ms gap allows.
    const double seconds = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;

    // The peer thread is stopped and joined before the master is closed, so it never reads a
    // closed descriptor.
    stop = true;
    peer.join();
    transport.OpenPort(QString());
    ::close(master);

    std::printf("exchanges:               %d (%d without valid reply)\n", done, failed);
    std::printf("elapsed:                 %.3f s\n", seconds);
    std::printf("exchanges per second:    %.1f\n", done / seconds);
    std::printf("limit by 10 ms reply gap: 100.0 per second\n");
    // std::max keeps the divisor at least 1 when no reply came.
    std::printf("mean time per exchange:  %.2f ms (gap 10 ms + round trip)\n", seconds * 1000.0 / std::max(done, 1));
    // Exit 0 only when every order got a reply and every reply was OrderDone; otherwise 2.
    return done == exchanges && failed == 0 ? 0 : 2;
}
