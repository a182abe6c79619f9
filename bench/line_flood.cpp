// A flooded line: the program (kt350, offscreen) on a pseudo-terminal whose other end is the
// simulated instrument, with the status read every second. Once the program is online and
// polling, the line is flooded for a while with random printable lines, some of them framed
// as device text messages ("TIM;..."), at many times the 115200 baud line rate (as a wrong
// baud rate or a second device on the line can deliver them). The instrument answers nothing
// meanwhile. Then the line goes quiet and the instrument answers again.
//
// Prints the program's CPU time (user + system, all threads, from /proc/<pid>/stat) during the
// flood and after it, and the recovery time: from the last flood byte to the first status poll
// ("GIS") that the program writes afterwards, and to the second one (the regular cycle again).
//
// Fails loudly (exit 2) when what it measures did not happen: the program not online and
// polling before the flood, or less than 95 % of the flood taken from the line by the program.
// Exit 3 when the program did not poll again within the limit after the flood.
//
// Usage: bench_line_flood [--exe build/src/kt350] [--seconds 15] [--bytes 2000000]
//                         [--tim-share 0.2] [--limit 60] [--seed 1] [--keep 1]
// --keep 1 keeps the working directory and lets the program write its traffic log there.
#include "core/Clock.h"
#include "sim/SimInstrument.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

struct Options {
    QString exe;
    double seconds = 15;
    qint64 bytes = 2000000;
    double timShare = 0.2;
    double limit = 60;
    unsigned seed = 1;
    bool keep = false; // keep the working directory and write the traffic log (slows the program)
};

double SecondsSince(Steady::time_point t0)
{
    return std::chrono::duration<double>(Steady::now() - t0).count();
}

// CPU seconds (user + system) of the process and all its threads; -1 when it is gone.
double CpuSeconds(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = f.readAll();
    const qsizetype close = s.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = s.mid(close + 2).split(' ');
    // after the name: state is field 3 of the file, utime 14 and stime 15
    if (fields.size() < 13)
        return -1;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
}

// SIGTERM closes the program as the operator's close does (settings saved, logs closed).
void Stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 250 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        ::usleep(20000);
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

[[noreturn]] void Die(int code, const QString &what, pid_t pid, const QString &log)
{
    std::fprintf(stderr, "\n*** LINE FLOOD FAILED: %s ***\n\n", qPrintable(what));
    if (!log.isEmpty()) {
        QFile out(log);
        if (out.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "--- program output:\n%s\n", out.readAll().constData());
    }
    if (pid > 0)
        Stop(pid);
    std::exit(code);
}

// Random printable garbage in lines of 5 to 110 characters; a share of them framed as device
// text messages. Lines end with CR LF.
class Garbage {
public:
    Garbage(unsigned seed, double timShare) : rng_(seed), timShare_(timShare) {}
    QByteArray line()
    {
        std::uniform_int_distribution<int> length(5, 110);
        std::uniform_int_distribution<int> printable(32, 126);
        std::bernoulli_distribution tim(timShare_);
        QByteArray l;
        const int n = length(rng_);
        if (tim(rng_))
            l = "TIM;";
        while (l.size() < n)
            l.append(char(printable(rng_)));
        l.append("\r\n");
        return l;
    }

private:
    std::mt19937 rng_;
    double timShare_;
};

// What the program wrote to the line, split into telegrams with the time they came.
struct Written {
    QByteArray partial;
    std::vector<std::pair<QByteArray, double>> telegrams; // first three characters, seconds since start

    void add(const QByteArray &bytes, double at)
    {
        for (char c : bytes) {
            if (c == '\n') {
                telegrams.emplace_back(partial.left(3), at);
                partial.clear();
            } else if (c != '\r') {
                partial.append(c);
            }
        }
    }
    int countSince(const char *cmd, double from) const
    {
        int n = 0;
        for (const auto &[c, at] : telegrams)
            n += (c == cmd && at >= from) ? 1 : 0;
        return n;
    }
    // Time of the k-th (1-based) telegram cmd at or after `from`; negative when none.
    double nth(const char *cmd, double from, int k) const
    {
        for (const auto &[c, at] : telegrams)
            if (c == cmd && at >= from && --k == 0)
                return at;
        return -1;
    }
};

Options Parse(const QStringList &args)
{
    Options o;
    o.exe = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/kt350");
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString &k = args.at(i);
        const QString &v = args.at(i + 1);
        if (k == QLatin1String("--exe"))
            o.exe = v;
        else if (k == QLatin1String("--seconds"))
            o.seconds = v.toDouble();
        else if (k == QLatin1String("--bytes"))
            o.bytes = v.toLongLong();
        else if (k == QLatin1String("--tim-share"))
            o.timShare = v.toDouble();
        else if (k == QLatin1String("--limit"))
            o.limit = v.toDouble();
        else if (k == QLatin1String("--seed"))
            o.seed = v.toUInt();
        else if (k == QLatin1String("--keep"))
            o.keep = v.toInt() != 0;
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(k));
            std::exit(1);
        }
    }
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options opt = Parse(app.arguments());
    if (!QFile::exists(opt.exe)) {
        std::fprintf(stderr, "build the program first: %s is missing\n", qPrintable(opt.exe));
        return 1;
    }

    // the line: the master side is the instrument's end
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        Die(1, QStringLiteral("no pseudo-terminal"), 0, {});
    char name[256] = {};
    ::ptsname_r(master, name, sizeof name);
    const int slave = ::open(name, O_RDWR | O_NOCTTY); // kept open so the terminal outlives clients
    termios tio{};
    if (slave < 0 || ::tcgetattr(slave, &tio) != 0)
        Die(1, QStringLiteral("pseudo-terminal not usable"), 0, {});
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    QTemporaryDir work;
    work.setAutoRemove(!opt.keep);
    const QString dir = work.path();
    if (opt.keep)
        std::printf("working directory %s\n", qPrintable(dir));
    {
        QFile ini(dir + QStringLiteral("/KT350.INI"));
        if (!ini.open(QIODevice::WriteOnly))
            Die(1, QStringLiteral("cannot write the settings file"), 0, {});
        // the keys given go first in [General] (the first of two equal keys counts), then the
        // complete settings of the simulated instrument's file, so that no key is missing
        QFile base(QStringLiteral(KT350_SOURCE_DIR "/scripts/kt350-sim.ini"));
        if (!base.open(QIODevice::ReadOnly))
            Die(1, QStringLiteral("cannot read %1").arg(base.fileName()), 0, {});
        QByteArray rest = base.readAll();
        rest = rest.mid(rest.indexOf('\n') + 1);
        ini.write(QStringLiteral("[General]\r\nSerialPort=%1\r\nSerialBaud=115200\r\nAskTime=1\r\nTimeCycle=1\r\n"
                                 "Debug=%2\r\nTFTPServer=0\r\nConfirmClose=0\r\n")
                      .arg(QString::fromLocal8Bit(name), opt.keep ? QStringLiteral("1") : QStringLiteral("0"))
                      .toLocal8Bit());
        ini.write(rest.replace("DebugPath=.", ("DebugPath=" + dir).toLocal8Bit()));
    }
    const QString log = dir + QStringLiteral("/out.txt");

    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.toLocal8Bit().constData()) != 0)
            ::_exit(127);
        const int out = ::open(log.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("TMPDIR", dir.toLocal8Bit().constData(), 1);
        const QByteArray exe = opt.exe.toLocal8Bit();
        const QByteArray ini = (dir + QStringLiteral("/KT350.INI")).toLocal8Bit();
        ::execl(exe.constData(), exe.constData(), "-c", ini.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }

    kt350::SystemClock clock;
    kt350::sim::SimOptions simOptions;
    simOptions.warmUpSeconds = 0;
    kt350::sim::SimInstrument instrument(simOptions, clock.now());
    Written written;
    const Steady::time_point t0 = Steady::now();
    bool answering = true;
    QByteArray unanswered; // the instrument's output not yet taken by the line

    // One turn of the instrument's end: takes what the program wrote, lets the instrument
    // answer when it is answering, waits at most `waitMs` for the program.
    auto turn = [&](int waitMs) {
        pollfd p{master, POLLIN, 0};
        ::poll(&p, 1, waitMs);
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            const QByteArray bytes(buffer, int(n));
            written.add(bytes, SecondsSince(t0));
            if (answering)
                instrument.receive(bytes, clock.now());
        }
        if (answering) {
            const kt350::TDateTime now = clock.now();
            instrument.tick(now);
            unanswered += instrument.takeOutput(now);
        }
        while (!unanswered.isEmpty()) {
            const ssize_t n = ::write(master, unanswered.constData(), size_t(unanswered.size()));
            if (n <= 0)
                break;
            unanswered.remove(0, n);
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            Die(2, QStringLiteral("the program ended (status %1)").arg(status), 0, log);
    };

    // 1. online and polling: three status polls answered in a row
    double polled = -1;
    while (written.countSince("GIS", 0) < 4) {
        if (SecondsSince(t0) > 30)
            Die(2, QStringLiteral("the program did not poll the status within 30 s (%1 status polls, %2 telegrams)")
                       .arg(written.countSince("GIS", 0))
                       .arg(written.telegrams.size()),
                pid, log);
        turn(5);
    }
    const double settledAt = SecondsSince(t0);
    polled = written.nth("GIS", 0, 4) - written.nth("GIS", 0, 3);
    // a few seconds of normal polling as the reference
    const double cpuIdle0 = CpuSeconds(pid);
    while (SecondsSince(t0) < settledAt + 3)
        turn(5);
    const double cpuIdle = CpuSeconds(pid) - cpuIdle0;
    const double idleWindow = SecondsSince(t0) - settledAt;

    // 2. the flood
    answering = false;
    instrument.clearOutput();
    unanswered.clear();
    Garbage garbage(opt.seed, opt.timShare);
    QByteArray pending;
    qint64 produced = 0, delivered = 0, lines = 0, timLines = 0;
    const double floodStart = SecondsSince(t0);
    const double cpuFlood0 = CpuSeconds(pid);
    for (;;) {
        const double elapsed = SecondsSince(t0) - floodStart;
        if (elapsed >= opt.seconds)
            break;
        const qint64 due = qint64(double(opt.bytes) * elapsed / opt.seconds);
        while (produced < due) {
            const QByteArray l = garbage.line();
            ++lines;
            timLines += l.startsWith("TIM;") ? 1 : 0;
            pending += l;
            produced += l.size();
        }
        while (!pending.isEmpty()) {
            const ssize_t n = ::write(master, pending.constData(), size_t(pending.size()));
            if (n <= 0)
                break; // the line is full: the program does not take the bytes fast enough
            pending.remove(0, n);
            delivered += n;
        }
        turn(2);
    }
    // what the program had not taken from the line by then stays unsent
    const double floodEnd = SecondsSince(t0);
    const double cpuFlood = CpuSeconds(pid) - cpuFlood0;
    const double floodWindow = floodEnd - floodStart;
    const int pollsDuringFlood = written.countSince("GIS", floodStart);

    // 3. quiet again: the instrument answers; wait for two status polls
    instrument.clearOutput();
    answering = true;
    double first = -1, second = -1;
    double cpuAtSecond = -1;
    const double cpuAfter0 = CpuSeconds(pid);
    while (SecondsSince(t0) < floodEnd + opt.limit) {
        turn(5);
        if (first < 0)
            first = written.nth("GIS", floodEnd, 1);
        if (second < 0) {
            second = written.nth("GIS", floodEnd, 2);
            if (second >= 0)
                cpuAtSecond = CpuSeconds(pid) - cpuAfter0;
        }
        if (second >= 0 && SecondsSince(t0) >= second + 0.1)
            break;
    }

    rusage own{};
    ::getrusage(RUSAGE_SELF, &own);
    const double ownCpu = double(own.ru_utime.tv_sec + own.ru_stime.tv_sec) +
                          double(own.ru_utime.tv_usec + own.ru_stime.tv_usec) / 1e6;
    const double deliveredShare = double(delivered) / double(produced);
    std::printf("line flood: %lld bytes in %lld lines (%lld framed TIM) over %.1f s = %.0f bytes/s, %.1f times the "
                "115200 baud line rate\n",
                delivered, lines, timLines, floodWindow, double(delivered) / floodWindow,
                double(delivered) / floodWindow / (115200.0 / 11.0));
    std::printf("  taken by the program from the line: %.1f %% of %lld bytes produced\n", 100 * deliveredShare,
                produced);
    std::printf("  normal polling before: status poll every %.2f s; CPU %.3f s in %.1f s = %.1f %% of a core\n", polled,
                cpuIdle, idleWindow, 100 * cpuIdle / idleWindow);
    std::printf("  during the flood: CPU %.2f s (user+sys) in %.1f s = %.1f %% of a core; %d status polls written\n",
                cpuFlood, floodWindow, 100 * cpuFlood / floodWindow, pollsDuringFlood);
    if (first >= 0)
        std::printf("  after the flood: first status poll %.2f s after the last flood byte\n", first - floodEnd);
    if (second >= 0)
        std::printf("  after the flood: second status poll %.2f s after the last flood byte; CPU until then %.2f s\n",
                    second - floodEnd, cpuAtSecond);

    std::printf("  CPU of this benchmark (the line's other end) over the whole run: %.2f s\n", ownCpu);
    Stop(pid);

    if (deliveredShare < 0.95)
        Die(2, QStringLiteral("the flood did not happen: the program took only %1 % of it").arg(100 * deliveredShare, 0, 'f', 1),
            0, {});
    if (second < 0) {
        std::fprintf(stderr, "\n*** the program did not poll the status twice within %.0f s after the flood (%s) ***\n\n",
                     opt.limit, first < 0 ? "not even once" : "once");
        return 3;
    }
    return 0;
}
