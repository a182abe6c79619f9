// Throughput of the firmware TFTP server against tftpd-hpa: the same 16 MiB file fetched by the
// same client (curl) from each server, both servers pinned to the same CPU and the client to
// another one (taskset), at block sizes 512 and 1468, several runs each in turn. Prints the
// median and best transfer time of each server and their ratio (ours / tftpd-hpa; below 1 is
// faster). Every fetched file is compared with the original: an incomplete or different one
// ends the benchmark with exit code 2.
//
//   bench_tftp_throughput [--runs N] [--server-cpu C] [--client-cpu C] [--mib M]
//
// curl and tftpd-hpa are installed with apt-get when missing (as root; the package's own
// service is never started or used: its server runs here in the foreground on a free high port
// and is stopped by its process id). Run with --serve DIR PORT, the program is our server alone.
#include "core/Clock.h"
#include "tftp/TftpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

using namespace kt350;

// The processes started here, stopped (by their process ids) also when the benchmark fails.
std::vector<QProcess *> gChildren;

void Stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

[[noreturn]] void Fail(const QString &why)
{
    std::fprintf(stderr, "bench_tftp_throughput: %s\n", qPrintable(why));
    for (QProcess *p : gChildren)
        Stop(*p);
    std::exit(2);
}

// Our server alone, until it is terminated.
int Serve(const QString &directory, quint16 port)
{
    SystemClock clock;
    int failed = 0;
    tftp::TftpServer server(clock, [directory] { return directory; },
                            tftp::TftpServer::Events{{}, {},
                                                     {},
                                                     [&failed](const tftp::TftpServer::Transfer &t) {
                                                         ++failed;
                                                         std::fprintf(stderr, "transfer failed: %s\n", qPrintable(t.reason));
                                                     }});
    if (!server.Start(QHostAddress::LocalHost, port)) {
        std::fprintf(stderr, "cannot listen on port %u: %s\n", port, qPrintable(server.errorText()));
        return 1;
    }
    QTimer tick; // the program's 30 ms tick
    QObject::connect(&tick, &QTimer::timeout, [&server] { server.Tick(); });
    tick.start(30);
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

QString Find(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// curl and tftpd-hpa from Debian's packages, without starting the package's service.
void InstallMissing()
{
    if (!Find(QStringLiteral("curl")).isEmpty() && !Find(QStringLiteral("in.tftpd")).isEmpty())
        return;
    if (::geteuid() != 0)
        Fail(QStringLiteral("curl or in.tftpd missing: install them with \"sudo apt-get install curl tftpd-hpa\""));
    const QString policy = QStringLiteral("/usr/sbin/policy-rc.d");
    const bool ownPolicy = !QFile::exists(policy);
    if (ownPolicy) { // no service is started while installing
        QFile f(policy);
        if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\nexit 101\n") < 0)
            Fail(QStringLiteral("cannot write ") + policy);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    std::fprintf(stderr, "installing curl and tftpd-hpa ...\n");
    QProcess apt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    apt.setProcessEnvironment(env);
    apt.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    apt.start(QStringLiteral("apt-get"), {QStringLiteral("install"), QStringLiteral("-y"), QStringLiteral("curl"), QStringLiteral("tftpd-hpa")});
    const bool ok = apt.waitForFinished(600000) && apt.exitStatus() == QProcess::NormalExit && apt.exitCode() == 0;
    if (ownPolicy)
        QFile::remove(policy);
    if (!ok || Find(QStringLiteral("curl")).isEmpty() || Find(QStringLiteral("in.tftpd")).isEmpty())
        Fail(QStringLiteral("installing curl and tftpd-hpa failed"));
}

quint16 FreeUdpPort()
{
    QUdpSocket s;
    if (!s.bind(QHostAddress::LocalHost, 0))
        Fail(QStringLiteral("no free UDP port"));
    return s.localPort();
}

struct Server {
    QString name;
    quint16 port = 0;
    QString urlPath; // the file as the server is asked for it
    QProcess process;
};

struct Fetched {
    double seconds = 0; // as curl measured the transfer
    double cpu = 0;     // of the server
};

// CPU ticks (user + system) of one process so far; 0 when it is gone.
qint64 CpuTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // from the state on, utime and stime are the 12th and 13th fields
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : 0;
}

// CPU time of a server during one fetch: its own, and that of the processes it forks for
// transfers (tftpd-hpa), sampled every few milliseconds while they live.
class CpuWatch {
public:
    explicit CpuWatch(qint64 pid) : pid_(pid), start_(CpuTicks(pid)) {}
    void sample()
    {
        QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid_));
        if (!f.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &child : f.readAll().split(' '))
            if (const qint64 pid = child.trimmed().toLongLong(); pid > 0)
                children_[pid] = std::max(children_[pid], CpuTicks(pid));
    }
    double seconds() const
    {
        qint64 ticks = CpuTicks(pid_) - start_;
        for (const auto &[pid, t] : children_)
            ticks += t;
        return double(ticks) / double(::sysconf(_SC_CLK_TCK));
    }

private:
    qint64 pid_;
    qint64 start_;
    std::map<qint64, qint64> children_;
};

// One fetch with curl pinned to `cpu`, the file checked against the original.
Fetched Fetch(const Server &s, int blockSize, const QString &cpu, const QString &out, const QByteArray &original)
{
    QFile::remove(out);
    QProcess curl;
    gChildren.push_back(&curl);
    struct Forget {
        QProcess *p;
        ~Forget() { gChildren.erase(std::find(gChildren.begin(), gChildren.end(), p)); }
    } forget{&curl};
    const QString url = QStringLiteral("tftp://127.0.0.1:%1/%2").arg(s.port).arg(s.urlPath);
    curl.start(QStringLiteral("taskset"), {QStringLiteral("-c"), cpu, Find(QStringLiteral("curl")), QStringLiteral("-sS"),
                                           QStringLiteral("--tftp-blksize"), QString::number(blockSize), QStringLiteral("-o"), out,
                                           QStringLiteral("-w"), QStringLiteral("%{time_total}"), url});
    CpuWatch watch(s.process.processId());
    QDeadlineTimer deadline(300000);
    while (!curl.waitForFinished(5) && curl.state() != QProcess::NotRunning && !deadline.hasExpired())
        watch.sample();
    if (curl.state() != QProcess::NotRunning || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
        Fail(QStringLiteral("curl from %1 (blksize %2) failed: %3").arg(s.name).arg(blockSize).arg(QString::fromLocal8Bit(curl.readAllStandardError()).trimmed()));
    QFile got(out);
    if (!got.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("no file fetched from ") + s.name);
    const QByteArray bytes = got.readAll();
    if (bytes.size() != original.size())
        Fail(QStringLiteral("%1 (blksize %2): %3 bytes fetched instead of %4").arg(s.name).arg(blockSize).arg(bytes.size()).arg(original.size()));
    if (bytes != original)
        Fail(QStringLiteral("%1 (blksize %2): the fetched file differs from the original").arg(s.name).arg(blockSize));
    bool ok = false;
    const double seconds = QString::fromLatin1(curl.readAllStandardOutput()).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || seconds <= 0)
        Fail(QStringLiteral("curl gave no transfer time"));
    return Fetched{seconds, watch.seconds()};
}


double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--serve"))
        return Serve(args[1], quint16(args[2].toUInt()));

    int runs = 5;
    int mib = 16;
    QString serverCpu = QStringLiteral("1"), clientCpu = QStringLiteral("0");
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--mib"))
            mib = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--server-cpu"))
            serverCpu = args[i + 1];
        else if (args[i] == QLatin1String("--client-cpu"))
            clientCpu = args[i + 1];
        else
            Fail(QStringLiteral("unknown switch ") + args[i]);
    }
    InstallMissing();
    if (Find(QStringLiteral("taskset")).isEmpty())
        Fail(QStringLiteral("taskset missing (package util-linux)"));

    QTemporaryDir dir;
    if (!dir.isValid())
        Fail(QStringLiteral("no temporary directory"));
    const QString served = QDir(dir.path()).filePath(QStringLiteral("served"));
    QDir().mkdir(served);
    // tftpd-hpa drops its privileges: the directory and the file must be readable by anyone
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QByteArray original(qsizetype(mib) * 1024 * 1024, '\0');
    std::mt19937 random(350);
    for (char &c : original)
        c = char(random() & 0xFF);
    {
        QFile f(QDir(served).filePath(QStringLiteral("firmware.bin")));
        if (!f.open(QIODevice::WriteOnly) || f.write(original) != original.size())
            Fail(QStringLiteral("cannot write the test file"));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    QFile::setPermissions(served, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString out = QDir(dir.path()).filePath(QStringLiteral("fetched.bin"));

    Server ours;
    ours.name = QStringLiteral("ours");
    ours.port = FreeUdpPort();
    ours.urlPath = QStringLiteral("firmware.bin");
    gChildren.push_back(&ours.process);
    ours.process.start(QStringLiteral("taskset"), {QStringLiteral("-c"), serverCpu, QCoreApplication::applicationFilePath(),
                                                   QStringLiteral("--serve"), served, QString::number(ours.port)});
    if (!ours.process.waitForReadyRead(10000) || !ours.process.readLine().startsWith("ready"))
        Fail(QStringLiteral("our server did not start: ") + QString::fromLocal8Bit(ours.process.readAllStandardError()));

    Server hpa;
    hpa.name = QStringLiteral("tftpd-hpa");
    hpa.port = FreeUdpPort();
    QStringList hpaArgs{QStringLiteral("-c"), serverCpu, Find(QStringLiteral("in.tftpd")), QStringLiteral("--foreground"),
                        QStringLiteral("-4"), QStringLiteral("--address"), QStringLiteral("127.0.0.1:%1").arg(hpa.port)};
    if (::geteuid() == 0) {
        hpaArgs << QStringLiteral("--secure") << QStringLiteral("--user") << QStringLiteral("nobody") << served;
        hpa.urlPath = QStringLiteral("firmware.bin");
    } else { // no change of root without privileges: the file by its full path
        hpaArgs << served;
        hpa.urlPath = QDir(served).filePath(QStringLiteral("firmware.bin"));
    }
    gChildren.push_back(&hpa.process);
    hpa.process.setProcessChannelMode(QProcess::ForwardedChannels);
    hpa.process.start(QStringLiteral("taskset"), hpaArgs);
    if (!hpa.process.waitForStarted(10000))
        Fail(QStringLiteral("tftpd-hpa did not start"));

    // one fetch each to warm up (tftpd-hpa needs a moment to bind its port)
    for (int attempt = 0;; ++attempt) {
        QProcess probe;
        probe.start(Find(QStringLiteral("curl")), {QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                                   QStringLiteral("tftp://127.0.0.1:%1/%2").arg(hpa.port).arg(hpa.urlPath)});
        if (probe.waitForFinished(60000) && probe.exitCode() == 0)
            break;
        if (attempt == 50 || hpa.process.state() == QProcess::NotRunning)
            Fail(QStringLiteral("tftpd-hpa does not serve the file"));
        QThread::msleep(100);
    }
    Fetch(ours, 512, clientCpu, out, original);

    std::printf("TFTP fetch of %d MiB with curl; servers on CPU %s, client on CPU %s; %d runs each\n", mib,
                qPrintable(serverCpu), qPrintable(clientCpu), runs);
    std::printf("%8s %11s %11s %11s %11s %7s %11s %11s\n", "blksize", "ours med s", "ours best", "hpa med s", "hpa best",
                "ratio", "ours cpu s", "hpa cpu s");
    for (int blockSize : {512, 1468}) {
        std::vector<double> ourTimes, hpaTimes;
        double ourCpu = 0, hpaCpu = 0;
        for (int run = 0; run < runs; ++run) { // in turn, so that a slow moment of the machine hits both
            const Fetched o = Fetch(ours, blockSize, clientCpu, out, original);
            ourTimes.push_back(o.seconds);
            ourCpu += o.cpu;
            const Fetched h = Fetch(hpa, blockSize, clientCpu, out, original);
            hpaTimes.push_back(h.seconds);
            hpaCpu += h.cpu;
        }
        const double ourMedian = Median(ourTimes), hpaMedian = Median(hpaTimes);
        std::printf("%8d %11.3f %11.3f %11.3f %11.3f %7.3f %11.3f %11.3f\n", blockSize, ourMedian,
                    *std::min_element(ourTimes.begin(), ourTimes.end()), hpaMedian,
                    *std::min_element(hpaTimes.begin(), hpaTimes.end()), ourMedian / hpaMedian, ourCpu / runs, hpaCpu / runs);
        std::fflush(stdout);
    }
    std::printf("times: curl's total per fetch; ratio = ours / tftpd-hpa (medians), below 1: ours is faster;\n"
                "cpu: the server's CPU time per fetch (user + system; tftpd-hpa's transfer process sampled every 5 ms)\n");
    Stop(ours.process);
    Stop(hpa.process);
    return 0;
}
