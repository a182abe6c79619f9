// Downloads of stored files from kt350-sim on a pseudo-terminal through the program's whole
// link (Qt serial port, transport, order queue, dispatcher and its driver), with the
// instrument stopped and continued (SIGSTOP, SIGCONT) or dropping replies, while a status poll
// of the main window shares the line. Every download must end complete and in order. These
// runs take real time (a 12 s stall among them): the suite is labelled "slow" and is not part
// of the unit run.
#include "cli/HeadlessViews.h"
#include "core/ProgramState.h"
#include "core/WindowIds.h"
#include "data/StoredFilesLogic.h"
#include "data/TextExportLogic.h"
#include "link/LinkDriver.h"
#include "link/OrderQueue.h"
#include "link/QtSerialPort.h"
#include "link/SysMessageLog.h"
#include "support/FakeFrames.h"
#include "support/SimProcess.h"
#include "support/SteadyClock.h"
#include "world/ProgramWorld.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>

namespace kt350::test {
namespace {

// Runs the event loop until the condition holds or `limitMs` passed; true when it holds.
bool RunUntil(const std::function<bool()> &condition, int limitMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition() && elapsed.elapsed() < limitMs) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

// The stored-files window without a screen; the question after a silence is answered by
// `onRetry`.
struct HeadlessFilesView : StoredFilesView {
    std::vector<DirectoryEntry> entries;
    int selected = -1;
    std::function<RetryAnswer()> onRetry;
    int retryQuestions = 0;

    void resetList(bool) override { entries.clear(); selected = -1; }
    void addEntry(const DirectoryEntry &e) override { entries.push_back(e); }
    std::vector<DirectoryEntry> selectedEntries() const override
    {
        return selected < 0 ? std::vector<DirectoryEntry>{} : std::vector<DirectoryEntry>{entries[std::size_t(selected)]};
    }
    void focusLastEntry() override {}
    void setFileButtonsEnabled(bool) override {}
    void setFieldItems(const QStringList &) override {}
    void setFieldChecked(int, bool) override {}
    bool isFieldChecked(int) const override { return true; }
    void setStatusText(const QString &, bool) override {}
    bool confirm(const QString &, bool) override { return false; }
    RetryAnswer askRetry(const QString &) override
    {
        ++retryQuestions;
        return onRetry ? onRetry() : RetryAnswer::Abort;
    }
};

// The program's link to kt350-sim with the stored-files and text export windows, their 30 ms
// tick and the main window's status poll once a second.
struct Download {
    SimProcess sim;
    SteadyClock clock;
    PortRegistry registry;
    SelectingSerialPort port{registry};
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    LinkDriver driver{world.transport, world.dispatcher};
    HeadlessFilesView filesView;
    HeadlessTextView textView;
    TextExportLogic text{world, textView};
    StoredFilesLogic files{world, filesView};
    FakeFrames frames{world.windows};
    QTimer tick;
    QTimer poll;

    bool start(const QStringList &simArgs)
    {
        if (!sim.start(simArgs + QStringList{QStringLiteral("--warmup"), QStringLiteral("0")}))
            return false;
        state.ProgPara.PComPort = sim.pty;
        state.DeviceType = DeviceKT350V2;
        state.WindowOpen[WinMain] = true;
        frames.Lend(WinStoredFiles, files);
        frames.Lend(WinTextExport, text);
        world.windows.Open(WinStoredFiles);
        if (!world.transport.ConnectPort())
            return false;
        driver.setEnabled(true);
        tick.setInterval(30);
        QObject::connect(&tick, &QTimer::timeout, [this] { world.windows.Tick(); });
        tick.start();
        poll.setInterval(1000);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (!HasUnsentOrder(state, WinMain, QStringLiteral("GID")))
                AddOrder(state, WinMain, QStringLiteral("GID"), 0);
        });
        poll.start();
        return true;
    }

    // Loads the directory and starts the text export of the file of `records` records.
    bool startExport(int records)
    {
        files.LoadDirectory();
        if (!RunUntil([&] { return files.DirState == StoredFilesLogic::DirIdle && !filesView.entries.empty(); }, 30000))
            return false;
        for (std::size_t i = 0; i < filesView.entries.size(); ++i)
            if (filesView.entries[i].count.toInt() == records)
                filesView.selected = int(i);
        if (filesView.selected < 0)
            return false;
        files.StartExport(StoredFilesLogic::ExportKind::Text);
        return files.reader().running();
    }

    // The question after a silence, answered as an operator would: while the instrument is
    // away the window's timers stand still (the question is modal); "Wiederholen" once the
    // instrument is back (`back`).
    void answerRetryWhen(const std::function<bool()> &back)
    {
        filesView.onRetry = [this, back] {
            tick.stop();
            const bool ok = RunUntil(back, 60000);
            tick.start();
            return ok ? RetryAnswer::Retry : RetryAnswer::Abort;
        };
    }

    // The record numbers of the text export's data lines, which must run 1, 2, 3, ...
    int firstOutOfOrder() const
    {
        const QStringList &lines = text.lines();
        for (qsizetype i = 3; i < lines.size(); ++i)
            if (lines[i].section(QLatin1Char(';'), 0, 0).toInt() != int(i - 2))
                return int(i - 2);
        return 0;
    }

    QStringList log() const
    {
        QStringList out;
        for (const auto &line : world.messages.lines())
            out << line.text;
        return out;
    }
    bool logged(const QString &needle) const { return log().join(QLatin1Char('\n')).contains(needle); }
    void printLog(const char *title) const
    {
        std::printf("---- %s: message log ----\n", title);
        for (const QString &line : log())
            std::printf("%s\n", qPrintable(line));
        std::printf("----\n");
    }
};

TEST(StoredFileDownload, StallsOfTheInstrumentThenWiederholenEndCompleteAndInOrder)
{
    constexpr int kRecords = 2000;
    Download d;
    ASSERT_TRUE(d.start({QStringLiteral("--baud"), QStringLiteral("115200")})) << "kt350-sim not started";
    ASSERT_TRUE(d.startExport(kRecords)) << "no file of 2000 records";
    const StoredFileReader &reader = d.files.reader();

    // A short stall: the link repeats the request and the instrument, continued, answers both.
    ASSERT_TRUE(RunUntil([&] { return reader.DataRecords >= 300; }, 120000));
    d.sim.signal(SIGSTOP);
    QElapsedTimer stopped;
    stopped.start();
    ASSERT_TRUE(RunUntil([&] { return stopped.elapsed() >= 1500; }, 5000));
    d.sim.signal(SIGCONT);

    // The stall of 12 s: the link goes offline, the window asks, the operator answers
    // "Wiederholen" when the instrument is back.
    ASSERT_TRUE(RunUntil([&] { return reader.DataRecords + reader.heldBack() >= 557; }, 120000));
    d.sim.signal(SIGSTOP);
    stopped.restart();
    d.answerRetryWhen([&] {
        if (stopped.isValid() && stopped.elapsed() >= 12000) {
            d.sim.signal(SIGCONT);
            stopped.invalidate();
        }
        return !stopped.isValid() && d.state.DeviceOnline;
    });
    ASSERT_TRUE(RunUntil([&] { return !reader.running(); }, 240000)) << "the read did not end";
    d.printLog("2000 records, stalls of 1.5 s and 12 s");

    EXPECT_EQ(d.filesView.retryQuestions, 1);
    EXPECT_EQ(reader.DataRecords, kRecords);
    EXPECT_EQ(d.text.lines().size(), kRecords + 3);
    EXPECT_EQ(d.firstOutOfOrder(), 0);
    EXPECT_TRUE(reader.MissingRecords.isEmpty());
    EXPECT_GE(reader.RepairedGaps, 1);
    EXPECT_TRUE(d.logged(QStringLiteral("repariert")));
    EXPECT_FALSE(d.logged(QStringLiteral("Unvollständige Übertragung")));
    EXPECT_TRUE(d.log().last().contains(QStringLiteral("Messwertdaten wurden eingelesen"))) << d.log().last().toStdString();
    EXPECT_TRUE(d.text.incomplete().isEmpty());
}

TEST(StoredFileDownload, RepliesDroppedOnTheLineAreReadAgain)
{
    constexpr int kRecords = 120;
    Download d;
    ASSERT_TRUE(d.start({QStringLiteral("--drop"), QStringLiteral("0.03"), QStringLiteral("--seed"), QStringLiteral("7")}))
        << "kt350-sim not started";
    d.answerRetryWhen([] { return true; });
    ASSERT_TRUE(d.startExport(kRecords)) << "no file of 120 records";
    const StoredFileReader &reader = d.files.reader();
    ASSERT_TRUE(RunUntil([&] { return !reader.running(); }, 240000)) << "the read did not end";
    d.printLog("120 records, 3 % of the replies dropped");

    EXPECT_EQ(reader.DataRecords, kRecords);
    EXPECT_EQ(d.text.lines().size(), kRecords + 3);
    EXPECT_EQ(d.firstOutOfOrder(), 0);
    EXPECT_TRUE(reader.MissingRecords.isEmpty());
    EXPECT_GE(reader.RepairedGaps, 1) << "no reply of a record was dropped: choose another seed";
    EXPECT_FALSE(d.logged(QStringLiteral("Unvollständige Übertragung")));
}

} // namespace
} // namespace kt350::test
