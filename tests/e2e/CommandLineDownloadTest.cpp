// "kt350 download" against kt350-sim on a pseudo-terminal: a cable pulled in the middle of the
// download (the instrument's end of the line goes away) and an instrument that stalls for longer
// than the link waits for a reply. Real time: part of the slow suite.
#include "link/QtSerialPort.h"
#include "support/CliRunner.h"
#include "support/SimProcess.h"
#include "support/SteadyClock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace kt350::test {
namespace {

struct PtyBench {
    bool start()
    {
        return sim.start({QStringLiteral("--warmup"), QStringLiteral("0"), QStringLiteral("--baud"), QStringLiteral("115200")}) &&
               WriteTestSettings(dir.path(), sim.pty);
    }
    // Runs the download; `atPercent` is called with the progress shown on the terminal.
    CliRun download(const QStringList &arguments, const std::function<void(int)> &atPercent = {})
    {
        static const QRegularExpression percent(QStringLiteral("\\((\\d+) %\\)"));
        return RunCli(QStringList{QStringLiteral("download")} + arguments, port, clock, dir.path(),
                      [&](const QString &text) {
                          const QRegularExpressionMatch m = percent.match(text);
                          if (m.hasMatch() && atPercent)
                              atPercent(m.captured(1).toInt());
                      },
                      true);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList written() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("KT350.INI"));
        return names;
    }

    SimProcess sim;
    QTemporaryDir dir;
    SteadyClock clock;
    PortRegistry ports;
    SelectingSerialPort port{ports};
};

// The messages of a run, without its progress lines.
QString Messages(const QString &err)
{
    QStringList lines = err.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &l) { return !l.startsWith(QLatin1String("kt350:")); });
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(CommandLineDownload, APulledCableEndsWithTheGapNamedAndNoFile)
{
    PtyBench bench;
    if (!bench.start())
        GTEST_SKIP() << "kt350-sim not available";
    bool pulled = false;
    const CliRun run = bench.download({QStringLiteral("3"), QStringLiteral("--out"), bench.path("cut.txt"),
                                       QStringLiteral("--retries"), QStringLiteral("0")},
                                      [&](int percent) {
                                          if (percent >= 30 && !pulled) {
                                              pulled = true;
                                              bench.sim.signal(SIGKILL);
                                          }
                                      });
    ASSERT_TRUE(pulled) << run.err.toStdString();
    EXPECT_EQ(run.code, CliIncomplete) << run.err.toStdString();
    // "... 120 von 361 Datensätzen empfangen, es fehlen Nr. 121–360 ..."
    EXPECT_TRUE(run.err.contains(QRegularExpression(QStringLiteral("es fehlen Nr\\. \\d+–360")))) << run.err.toStdString();
    EXPECT_TRUE(bench.written().isEmpty()) << bench.written().join(QLatin1Char(' ')).toStdString();
    std::fprintf(stderr, "%s", qPrintable(Messages(run.err)));
}

// The instrument stops for 2 s (the link sends its request three times meanwhile and the
// instrument answers all of them when it goes on): the repaired download equals a clean one.
TEST(CommandLineDownload, ALateReplyStillGivesTheCompleteFile)
{
    PtyBench bench;
    if (!bench.start())
        GTEST_SKIP() << "kt350-sim not available";
    const CliRun clean = bench.download({QStringLiteral("2"), QStringLiteral("--out"), bench.path("clean.txt")});
    ASSERT_EQ(clean.code, CliOk) << clean.err.toStdString();

    bool stalled = false;
    const CliRun late = bench.download({QStringLiteral("2"), QStringLiteral("--out"), bench.path("late.txt")}, [&](int percent) {
        if (percent >= 30 && !stalled) {
            stalled = true;
            bench.sim.signal(SIGSTOP);
            QTimer::singleShot(2000, [&] { bench.sim.signal(SIGCONT); });
        }
    });
    ASSERT_TRUE(stalled);
    EXPECT_EQ(late.code, CliOk) << late.err.toStdString();
    const QByteArray expected = Contents(bench.path("clean.txt"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Contents(bench.path("late.txt")), expected);
    EXPECT_EQ(bench.written(), (QStringList{QStringLiteral("clean.txt"), QStringLiteral("late.txt")}));
    std::fprintf(stderr, "%s", qPrintable(Messages(late.err)));
}

} // namespace
} // namespace kt350::test
