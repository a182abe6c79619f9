// Download of a 2000-record stored measurement file from kt350-sim on a pseudo-terminal at
// 115200 baud, through the whole program path: stored-files read loop, order queue,
// dispatcher, transport and Qt serial port, into the text export. Prints records per second
// next to the limit of the protocol, computed from the telegrams actually exchanged: every
// character takes 11 bits on the line, and every reply is followed by the 10 ms gap before
// the next request. The pseudo-terminal carries the request at once (only kt350-sim paces its
// replies), so the time the request would take on a real line is what the program and the
// simulator may spend per exchange before the figure drops below the limit.
// Exits with 2 (and says so) when the download did not complete.
#include "cli/HeadlessViews.h"
#include "core/Cp1252.h"
#include "core/ProgramState.h"
#include "data/StoredFilesLogic.h"
#include "data/TextExportLogic.h"
#include "link/LinkDriver.h"
#include "link/OrderDispatcher.h"
#include "link/OrderQueue.h"
#include "link/QtSerialPort.h"
#include "link/SerialTransport.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "link/Telegram.h"
#include "link/TrafficLog.h"
#include "world/ProgramWorld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

using namespace kt350;

constexpr int kBaud = 115200;
constexpr int kBitsPerChar = 11;
constexpr int kWantedRecords = 2000;

// The stored-files window without a screen: the directory as a list, every field checked.
struct BenchFilesView : StoredFilesView {
    std::vector<DirectoryEntry> entries;
    int selected = -1;
    QString status;
    bool askedRetry = false;

    void resetList(bool) override { entries.clear(); selected = -1; }
    void addEntry(const DirectoryEntry &e) override { entries.push_back(e); }
    std::vector<DirectoryEntry> selectedEntries() const override
    {
        if (selected < 0)
            return {};
        return {entries[std::size_t(selected)]};
    }
    void focusLastEntry() override {}
    void setFileButtonsEnabled(bool) override {}
    void setFieldItems(const QStringList &) override {}
    void setFieldChecked(int, bool) override {}
    bool isFieldChecked(int) const override { return true; }
    void setStatusText(const QString &t, bool) override { status = t; }
    bool confirm(const QString &, bool) override { return false; }
    RetryAnswer askRetry(const QString &) override
    {
        askedRetry = true;
        return RetryAnswer::Abort;
    }
};

struct CountingTextView : TextExportView {
    qsizetype lines = 0;
    void appendLines(const QStringList &l) override { lines += l.size(); }
    void clearLines() override { lines = 0; }
    void setProgressVisible(bool) override {}
    void setProgress(int) override {}
    void setStatusText(const QString &, bool) override {}
    QString askSaveFileName(const QString &, const QString &) override { return {}; }
    bool confirmSaveIncomplete(const QString &) override { return false; }
};

// The text export, noting when the end of the file came.
struct TimedTextExport : TextExportLogic {
    using TextExportLogic::TextExportLogic;
    bool ended = false;
    std::function<void()> onEnd;
    void EndOfFile() override
    {
        TextExportLogic::EndOfFile();
        ended = true;
        if (onEnd)
            onEnd();
    }
};

int Fail(const char *what)
{
    std::fprintf(stderr, "\n*** DOWNLOAD FAILED: %s ***\n\n", what);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    QString simPath = qEnvironmentVariable("KT350_SIM_BIN");
    if (simPath.isEmpty())
        simPath = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/kt350-sim");
    QProcess sim;
    sim.start(simPath, {QStringLiteral("--baud"), QString::number(kBaud), QStringLiteral("--warmup"), QStringLiteral("0")});
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000))
        return Fail(qPrintable(QStringLiteral("kt350-sim not started (%1)").arg(simPath)));
    const QString pty = QString::fromLocal8Bit(sim.readLine()).trimmed();

    SystemClock clock;
    PortRegistry registry;
    SelectingSerialPort port(registry);
    ProgramWorld world(port, clock);
    ProgramState &state = world.state;
    state.ProgPara.PComPort = pty;
    state.ProgPara.PBaudrate = QString::number(kBaud);
    state.WindowOpen[WinMain] = true;
    state.WindowOpen[WinStoredFiles] = true;
    state.WindowOpen[WinTextExport] = true;
    if (qEnvironmentVariableIsSet("KT350_BENCH_TRAFFIC")) {
        state.ProgPara.PDebug = true;
        state.ProgPara.PDebugPath = qEnvironmentVariable("KT350_BENCH_TRAFFIC");
    }
    state.DeviceType = DeviceKT350V2;
    SerialTransport &transport = world.transport;
    OrderDispatcher &dispatcher = world.dispatcher;
    LinkDriver driver(transport, dispatcher);

    BenchFilesView filesView;
    CountingTextView textView;
    TimedTextExport text(world, textView);
    StoredFilesLogic files(world, filesView);
    // the stored-files logic opens and finds its text export through the world's window set
    HeadlessFrame textFrame(world.windows, text);
    world.windows.Register(WinTextExport, [&](WindowId) -> ClientFrame * { return &textFrame; });

    // Every telegram of the download, as it went on the line.
    bool reading = false;
    qint64 exchanges = 0;
    qint64 lineChars = 0;
    dispatcher.setReplyHandler(WinStoredFiles, [&](int status, const QString &reply, int tag) {
        if (reading && status == OrderDone && reply.startsWith(QLatin1String("TDR"))) {
            ++exchanges;
            lineChars += ToCp1252(reply).size() + 5 + 2; // body, checksum, CR LF
        }
        files.HandleReply(status, reply, tag);
    });

    if (!transport.ConnectPort())
        return Fail(qPrintable(QStringLiteral("port %1: %2").arg(pty, transport.LastPortError)));
    driver.setEnabled(true);

    QEventLoop loop;
    QElapsedTimer elapsed;
    QString fileName;
    int announced = 0;
    QTimer tick;
    tick.setInterval(30);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        files.Tick();
        text.Tick();
        if (!reading && files.DirState == StoredFilesLogic::DirIdle && !filesView.entries.empty()) {
            for (std::size_t i = 0; i < filesView.entries.size(); ++i)
                if (filesView.entries[i].count.toInt() == kWantedRecords)
                    filesView.selected = int(i);
            if (filesView.selected < 0) {
                loop.quit();
                return;
            }
            fileName = filesView.entries[std::size_t(filesView.selected)].name;
            announced = filesView.entries[std::size_t(filesView.selected)].count.toInt();
            reading = true;
            elapsed.start();
            files.StartExport(StoredFilesLogic::ExportKind::Text);
            lineChars += FrameTelegram(QStringLiteral("GDR;1;") + fileName).size();
        }
        if (reading && files.reader().ReadState == StoredFileReader::ReadIdle && elapsed.elapsed() > 100)
            loop.quit();
    });
    text.onEnd = [&] { loop.quit(); };
    tick.start();
    files.LoadDirectory();
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
    driver.setEnabled(false);
    transport.OpenPort(QString());
    sim.terminate();
    sim.waitForFinished(5000);

    if (fileName.isEmpty())
        return Fail("no file of 2000 records in the simulated instrument's directory");
    // The requests after the first are all "GDR;0;g".
    const qint64 requestChars = FrameTelegram(QStringLiteral("GDR;0;g")).size();
    lineChars += (exchanges - 1) * requestChars;
    const double limitSeconds = double(lineChars) * kBitsPerChar / kBaud + exchanges * 0.010;
    const int data = files.reader().DataRecords;
    const double rate = data / seconds;
    const double limit = data / limitSeconds;

    std::printf("file:                      %s (%d records announced)\n", qPrintable(fileName), announced);
    std::printf("data records received:     %d (+ header), %lld exchanges\n", data, static_cast<long long>(exchanges));
    std::printf("characters on the line:    %lld (%d bits each at %d baud)\n", static_cast<long long>(lineChars),
                kBitsPerChar, kBaud);
    std::printf("elapsed:                   %.3f s\n", seconds);
    std::printf("records per second:        %.1f\n", rate);
    std::printf("protocol limit:            %.1f records per second (%.2f ms per exchange)\n", limit,
                limitSeconds * 1000.0 / double(std::max<qint64>(exchanges, 1)));
    std::printf("share of the limit:        %.1f %%\n", 100.0 * rate / limit);
    std::printf("dispatcher passes:         %d\n", driver.dispatcherPasses());

    if (filesView.askedRetry)
        return Fail("the instrument stayed silent during the read");
    if (!text.ended)
        return Fail(qPrintable(QStringLiteral("the end of the file never came (status: %1)").arg(filesView.status)));
    if (data != announced || data != kWantedRecords)
        return Fail(qPrintable(QStringLiteral("%1 data records received, %2 announced; missing: %3")
                                   .arg(data)
                                   .arg(announced)
                                   .arg(RangeList(files.reader().MissingRecords))));
    if (text.lines().size() != announced + 3)
        return Fail("the text export does not hold every record");
    return 0;
}
